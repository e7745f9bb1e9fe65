// Player: what the fixed step asks of the movement driver, and the Input it hands over.
#include "game/character/Player.h"
#include "game/character/movement/AnimationController.h"

namespace Game::Character::CharacterController {

namespace {
// [Units: metres] above which flight hurts, and [Units: health per second] how much.
constexpr float FlightMaxHigh = 100.0f;
constexpr float FlightOverHighDamage = 25.0f;
}  // namespace

bool Player::ToHighToFly() const {
    return IsFlying() && GetTransform().Position().y > DriverMaxHigh();
}

bool Player::DriverCanShoot() const {
    return true;
}

bool Player::DriverSuperFlyPossible() const {
    return false;
}

bool Player::DriverFlyNearWalls() const {
    return false;
}

bool Player::DriverRopeFlying() const {
    return false;
}

float Player::DriverMaxHigh() const {
    return FlightMaxHigh;
}

float Player::OverHighDamagePerTic() const {
    return FlightOverHighDamage;
}

void Player::DriveBody(AttackState&) {}

}  // namespace Game::Character::CharacterController
