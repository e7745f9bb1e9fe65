// Player: what the fixed step asks of the movement driver, the Input it hands over and the
// landing reaction it installs.
#include "engine/core/Event.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"

namespace Game::Character::CharacterController {

// Height here is the world y coordinate, not the distance above the ground, and only a flying hero
// is tested: standing on a roof above the limit does not count. FixedUpdate deals damage in each
// step in which this holds.
bool Player::ToHighToFly() const {
    return IsFlying() && GetTransform().Position().y > DriverMaxHigh();
}

bool Player::DriverCanShoot() const {
    const AnimationController* driver = GetAnimationController();
    return driver && driver->CanShootInCurrentState();
}

bool Player::DriverSuperFlyPossible() const {
    const AnimationController* driver = GetAnimationController();
    // Flight may start unless the body climbs a wall or hangs on the rope.
    return driver && driver->UseSuperFly && !driver->IsWallClimbing() && !driver->IsRopeFlying();
}

bool Player::DriverFlyNearWalls() const {
    const AnimationController* driver = GetAnimationController();
    return driver && driver->FlyNearWalls();
}

bool Player::DriverRopeFlying() const {
    const AnimationController* driver = GetAnimationController();
    return driver && driver->IsRopeFlying();
}

// Footsteps divides by this value, so MaxHigh must not be zero. The fallback keeps the division
// valid on a body that has no driver.
float Player::DriverMaxHigh() const {
    const AnimationController* driver = GetAnimationController();
    return driver ? driver->MaxHigh : 100.0f;
}

float Player::OverHighDamagePerTic() const {
    const AnimationController* driver = GetAnimationController();
    return driver ? driver->OverHighDamagePerTic : 25.0f;
}

// The flag is read once, here: after useSuperheroLandings changes, this has to run again for the
// other reaction to be installed. The callback holds a bare pointer to this player and must not
// outlive him.
void Player::UpdateOnFallImpact() {
    AnimationController* driver = GetAnimationController();
    if (!driver) return;
    if (driver->useSuperheroLandings)
        driver->OnFallImpactCallback = [this](const Engine::Vector3& v) {
            OnFallImpactSuperhero(v);
        };
    else
        driver->OnFallImpactCallback = [this](const Engine::Vector3& v) { OnFallImpact(v); };
}

void Player::ListenToTheDriver() {
    // Added as unique so that setting the same body up again does not charge the stamina of one
    // jump twice.
    if (AnimationController* driver = GetAnimationController())
        driver->JumpEvent.AddUnique(Engine::Callback<>::Of(this, &Player::ChangeStaminaForJump));
}

// Has to be the last phase of the step, because it copies move, state and lookPos as the earlier
// phases left them.
void Player::DriveBody(AttackState& attackState) {
    AnimationController* driver = GetAnimationController();
    if (!driver) return;
    AnimationController::Input in;
    in.camMove = move;
    in.inputMove = {inputs.moveInput.x, inputs.moveInput.y, 0.0f};
    in.lookPos = lookPos;
    in.crouch = state == MoveState::Crouch;
    // While the hero walks to a car by himself, jump and sprint are held back so they cannot break
    // the approach.
    in.jump = inputs.jump && !MoveToCar;
    in.die = Dead;
    in.reset = inputs.reset;
    in.smoothAimRotation = false;
    in.aimTurn = false;
    in.sprint = inputs.sprint && !MoveToCar;
    in.shootRope = inputs.shootRope;
    // The actual flight is passed, not the fly control, which SelectMoveState has already used to
    // pick the state.
    in.fly = IsFlying();
    // Passed by address: the driver works on the caller's attack state, not on a copy.
    in.AttackState = &attackState;
    driver->Move(in);
}

bool Player::DriverChecksCollisions() const {
    const AnimationController* driver = GetAnimationController();
    return driver && driver->NeedCollisionCheckInCurrentState();
}

bool Player::DriverChecksSpeed() const {
    const AnimationController* driver = GetAnimationController();
    return driver && driver->NeedSpeedCheckInCurrentState();
}

bool Player::DriverLandsAsSuperhero() const {
    const AnimationController* driver = GetAnimationController();
    return driver && driver->useSuperheroLandings;
}

}  // namespace Game::Character::CharacterController
