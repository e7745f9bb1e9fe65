// One stat's button on the upgrade screen: its group, its stat, the button's picture and the
// progress bar of the stat's upgrade level.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/character/stats/StatsList.h"
#include "game/character/stats/UpgradeManager.h"

namespace Engine {
class Image;
class Slider;
}  // namespace Engine

namespace Game::Character::Stats {

class UpgradeElement : public Engine::Component {
public:
    PanelsList panel = PanelsList::none;
    StatsList stat = StatsList::none;
    Engine::Ref<Engine::Image> ButtonImage;
    // Shows the upgrade level, 0 to 5.
    Engine::Ref<Engine::Slider> progressBar;

    // Bound to the button.
    void Upgrade();
    // Full colour while the level gate allows the next upgrade, dimmed otherwise.
    void UpdateButtonImage();
    // Bound to the group's tab.
    void SwitchButton();
    void ShowProgress(int level);

    void Start() override;
    void OnEnable() override;
};

}  // namespace Game::Character::Stats
