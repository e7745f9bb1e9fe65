/*
 * Spends upgrade points on stats and switches the screen's groups. Upgrade checks the points, the
 * player-level gate and the stat's maximum before it changes anything, then takes one point,
 * stores the new level, moves the element's bar and has the player update its stats. Stat levels
 * go through StatsManager, while points and the player level come from PlayerInfoManager.
 */
#include "game/character/stats/UpgradeManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/stats/StatsManager.h"
#include "game/character/stats/UpgradeElement.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/PlayerInfoManager.h"

namespace Game::Character::Stats {

namespace {
void Say(const char* message) {
    if (Game::Managers::GameManager::ShowDebugs) Engine::Debug::Log(message);
}
}  // namespace

Engine::Ref<UpgradeManager> UpgradeManager::instance;

UpgradeManager* UpgradeManager::Instance() {
    if (!instance)
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<UpgradeManager>(true);
    return instance.Get();
}

void UpgradeManager::Awake() {
    if (!instance) instance = this;
}

bool UpgradeManager::EnoughLevelForStatUping(const UpgradeElement& element) const {
    if (LevelPerStatLevel.empty()) return true;
    const int level = PlayerInfoManager::Level();
    // A player at the last entry passes whatever the stat's level, which relies on the last entry
    // being the highest.
    if (level >= LevelPerStatLevel.back()) return true;
    // A level past the table's end asks for its last entry, which the test above passed.
    const int last = static_cast<int>(LevelPerStatLevel.size()) - 1;
    // With entries 1, 5 and 10, a level 4 player may raise a stat from 0, but not from 1, which
    // needs level 5.
    const int at = std::clamp(StatsManager::GetStat(element.stat), 0, last);
    return level >= LevelPerStatLevel[static_cast<size_t>(at)];
}

void UpgradeManager::Upgrade(UpgradeElement& element) {
    if (PlayerInfoManager::UpgradePoints() <= 0 || !EnoughLevelForStatUping(element)) {
        Say(RefusedMessage);
        return;
    }
    const int a = StatsManager::GetStat(element.stat);
    // Tested before the point is taken, so pressing on a stat already at 5 costs nothing.
    if (a >= StatsMas::MaxLevel) {
        Say(MaxLevelMessage);
        return;
    }
    PlayerInfoManager::SetUpgradePoints(PlayerInfoManager::UpgradePoints() - 1);
    // SaveStat also re-reads the registered StatsManager, so the new level is in place there
    // before the player updates below.
    StatsManager::SaveStat(element.stat, a + 1);
    element.ShowProgress(a + 1);
    if (CharacterController::PlayerManager* players =
            CharacterController::PlayerManager::Instance())
        if (CharacterController::Player* player = players->Player.Get()) player->UpdateStats(true);
}

void UpgradeManager::SwitchBackground(PanelsList panel) {
    // A panel that matches no entry puts every group in its off state.
    for (const UpgradePanel& p : Panels) {
        const bool selected = p.type == panel;
        if (Engine::SceneObject* on = p.OnState.Get()) on->SetActive(selected);
        if (Engine::SceneObject* off = p.OffState.Get()) off->SetActive(!selected);
    }
}

}  // namespace Game::Character::Stats
