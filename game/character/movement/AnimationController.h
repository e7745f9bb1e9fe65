// The movement driver of a humanoid body with an animator and a rigid body; so far the state a
// body reports (on the ground, aiming, how far the stick is pushed) and its reset after a
// ragdoll, without the movement pipeline itself.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Game::Character {
class SurfaceSensor;
}

namespace Game::Character::CharacterController {

enum class AnimState : int {
    Move = 0,
    MoveAim = 1,
    Crouch = 2,
    Death = 3,
    Obstacle = 4,
    Jump = 5,
    WallClimb = 6,
    GetInOutVehicle = 7,
    Fly = 8,
    FlyAim = 9,
};

class AnimationController : public Engine::Component {
public:
    // The body stands on ground.
    bool AnimOnGround = true;
    Engine::Ref<Game::Character::SurfaceSensor> SurfaceSensor;
    Engine::Ref<Engine::Animator> MainAnimator;
    bool IsSuperFlying = false;

    AnimState CurAnimState() const { return animState; }
    bool IsAming() const { return isAiming; }
    float GetForwardAmount() const { return forwardAmount; }
    float GetStrafeAmount() const { return strafeAmount; }

    // Back to the default state, standing, with no movement left over: after death, a ragdoll
    // and ability changes.
    void Reset();

    void Awake() override;

protected:
    float forwardAmount = 0.0f;
    float turnAmount = 0.0f;
    float strafeAmount = 0.0f;
    bool isAiming = false;
    AnimState animState = AnimState::Move;
    AnimState defAnimState = AnimState::Move;
    Engine::Vector3 velocity{0.0f};
    Engine::Vector3 prevFallVelocity{0.0f};
};

}  // namespace Game::Character::CharacterController
