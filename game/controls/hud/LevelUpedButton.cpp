/*
 * Switches its own scene object on or off by the upgrade points, once at waking and again at every
 * change event; without the service it logs an error and leaves the object as it was.
 */
#include "game/controls/hud/LevelUpedButton.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "game/core/profile/PlayerInfoManager.h"

void LevelUpedButton::Awake() {
    auto* info = Game::Character::PlayerInfoManager::Instance();
    if (!info) {
        Engine::Debug::LogError("PlayerInfoManager is not initialized");
        return;
    }
    Activator(info->GetInfoValue(PlayerInfoType::UpgradePoints));
    info->AddOnValueChangedEvent(PlayerInfoType::UpgradePoints,
                                 Engine::Callback<int>::Of(this, &LevelUpedButton::Activator));
}

void LevelUpedButton::Activator(int upgradePoints) {
    GetSceneObject().SetActive(upgradePoints > 0);
}
