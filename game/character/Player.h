// The hero's body that the user steers; so far a human that registers as the player's body,
// drowns where a swimmer cannot, and levels itself and shows its weapon for the movement driver.
#pragma once

#include "game/character/Human.h"

namespace Game::Character::CharacterController {

class Player : public Human {
public:
    void Initialization(bool setUpHealth = true) override;
    // Under water in a vehicle or in the robot-car form the hero drowns: water damage for this
    // step, and true. False when the hero is not in water or can stay there.
    bool CheckDrowning();
    // Keeps only the body's heading: pitch and roll go.
    void ResetRotation();
    // The weapon controller shows the weapon in hand.
    void ShowWeapon();
};

}  // namespace Game::Character::CharacterController
