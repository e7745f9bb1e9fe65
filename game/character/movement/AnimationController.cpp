#include "game/character/movement/AnimationController.h"

#include "engine/core/SceneObject.h"
#include "game/character/sensors/SurfaceSensor.h"

namespace Game::Character::CharacterController {

void AnimationController::Awake() {
    if (!SurfaceSensor) SurfaceSensor = GetComponentInChildren<Game::Character::SurfaceSensor>();
    if (!MainAnimator) MainAnimator = GetComponentInChildren<Engine::Animator>();
}

void AnimationController::Reset() {
    isAiming = false;
    AnimOnGround = true;
    animState = defAnimState;
    forwardAmount = turnAmount = strafeAmount = 0.0f;
    velocity = prevFallVelocity = Engine::Vec3::Zero;
    if (Game::Character::SurfaceSensor* sensor = SurfaceSensor.Get()) sensor->SetAboveGround(true);
    IsSuperFlying = false;
}

}  // namespace Game::Character::CharacterController
