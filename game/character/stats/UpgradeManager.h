// The upgrade screen's service: spends an upgrade point on one stat, behind a player-level gate
// per upgrade level, and switches the screen's stat groups.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/serialization/KindOf.h"

namespace Engine {
class SceneObject;
}

namespace Game::Character::Stats {

class UpgradeElement;

}  // namespace Game::Character::Stats

// The groups of the upgrade screen; the names are those of the screen's data.
#define OVERCITY_UPGRADE_PANELS(X) \
    X(none, -1)                    \
    X(MeleeWeapon, 0)              \
    X(RangeWeapon, 1)              \
    X(Fly, 2)                      \
    X(Personage, 3)                \
    X(Car, 4)                      \
    X(Defence, 5)                  \
    X(Special, 6)

namespace Game::Character::Stats {
enum class PanelsList : int { OVERCITY_UPGRADE_PANELS(OVERCITY_ENUM_VALUE) };
}  // namespace Game::Character::Stats

OVERCITY_ENUM_KIND(Game::Character::Stats::PanelsList, "PanelsList", OVERCITY_UPGRADE_PANELS)

namespace Game::Character::Stats {

struct UpgradePanel {
    std::string name;
    PanelsList type = PanelsList::none;
    // Shown while the group is selected, and while it is not.
    Engine::Ref<Engine::SceneObject> OnState;
    Engine::Ref<Engine::SceneObject> OffState;
};

class UpgradeManager : public Engine::Component {
public:
    static constexpr const char* MaxLevelMessage = "max lvl for this stat";
    static constexpr const char* RefusedMessage =
        "Not enught upgrade points or not Enough Level For Stat Uping";

    std::vector<UpgradePanel> Panels;
    // Entry i: [Limits: 1 <= value <= 50] the player level that lets a stat leave upgrade level
    // i. Empty: no gate.
    std::vector<int> LevelPerStatLevel;

    // The registered one; when none is, the first in the scene is taken and kept.
    static UpgradeManager* Instance();

    void Upgrade(UpgradeElement& element);
    void UpgradeStat(UpgradeElement& element) { Upgrade(element); }
    bool EnoughLevelForStatUping(const UpgradeElement& element) const;
    void SwitchBackground(PanelsList panel);

    void Awake() override;

private:
    static Engine::Ref<UpgradeManager> instance;
};

}  // namespace Game::Character::Stats
