// The hero's body that the user steers; so far a human that registers as the player's body.
#pragma once

#include "game/character/Human.h"

namespace Game::Character::CharacterController {

class Player : public Human {
public:
    void Initialization(bool setUpHealth = true) override;
};

}  // namespace Game::Character::CharacterController
