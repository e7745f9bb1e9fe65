#include "game/character/PlayerManager.h"

#include "engine/core/World.h"

namespace Game::Character::CharacterController {

Engine::Ref<PlayerManager> PlayerManager::instance;

PlayerManager* PlayerManager::Instance() {
    if (!instance) {
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<PlayerManager>();
    }
    return instance.Get();
}

void PlayerManager::SetDefualtPlayer() {
    if (Engine::World* world = Engine::World::CurrentOrNull())
        DefaulPlayer = world->FindObjectOfType<CharacterController::Player>();
    Player = DefaulPlayer;
}

void PlayerManager::Awake() {
    instance = this;  // the newest one is the registered one
    SetDefualtPlayer();
}

}  // namespace Game::Character::CharacterController
