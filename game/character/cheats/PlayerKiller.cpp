/*
 * Awake shows the button in debug builds and hides it otherwise. Update polls the key and calls
 * KillPlayer, which does nothing while there is no player manager or no player target.
 */
#include "game/character/cheats/PlayerKiller.h"

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "game/character/player/PlayerManager.h"

namespace Game::Character::Cheats {

void PlayerKiller::Awake() {
    if (Engine::SceneObject* button = KillButton.Get())
        button->SetActive(Engine::Debug::IsDebugBuild());
}

void PlayerKiller::Update() {
    // GetKeyDown reports the press itself, so holding the key does not repeat the kill.
    if (Engine::Input::GetKeyDown(KillKey)) KillPlayer();
}

void PlayerKiller::KillPlayer() {
    using CharacterController::PlayerManager;
    if (PlayerManager* players = PlayerManager::Instance())
        if (CharacterController::HitEntity* target = players->PlayerAsTarget()) target->Die();
}

}  // namespace Game::Character::Cheats
