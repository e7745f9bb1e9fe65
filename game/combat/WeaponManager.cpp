#include "game/combat/WeaponManager.h"

#include "game/controls/hud/UIGame.h"

namespace Game::Weapons {

Engine::Ref<WeaponManager> WeaponManager::instance;

void WeaponManager::Awake() {
    instance = this;
}

void WeaponManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void WeaponManager::CloseWeaponPanel() {
    if (Engine::SceneObject* panel = chooseWeaponPanel.Get()) panel->SetActive(false);
    if (UIGame* hud = UIGame::Instance()) hud->Resume();
}

}  // namespace Game::Weapons
