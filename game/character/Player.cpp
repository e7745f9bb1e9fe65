#include "game/character/Player.h"

#include "game/character/registry/EntityManager.h"

namespace Game::Character::CharacterController {

void Player::Initialization(bool setUpHealth) {
    Human::Initialization(setUpHealth);
    Extras::EntityManager::Instance().RegisterPlayer(this);
}

}  // namespace Game::Character::CharacterController
