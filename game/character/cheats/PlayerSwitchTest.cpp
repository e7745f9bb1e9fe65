/*
 * Both calls go through the player manager: StartTest hands it the template to switch to, StopTest
 * asks it to reset the player. Without a manager neither does anything, and StartTest also needs
 * the template.
 */
#include "game/character/cheats/PlayerSwitchTest.h"

#include "game/character/player/PlayerManager.h"

namespace Game::Character::Cheats {

void PlayerSwitchTest::StartTest() {
    using CharacterController::PlayerManager;
    PlayerManager* players = PlayerManager::Instance();
    if (Engine::SceneObject* prefab = NewPlayerPref.Get(); players && prefab)
        players->SwitchPlayer(*prefab);
}

void PlayerSwitchTest::StopTest() {
    if (auto* players = CharacterController::PlayerManager::Instance()) players->ResetPlayer();
}

}  // namespace Game::Character::Cheats
