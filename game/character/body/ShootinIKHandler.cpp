/*
 * Start caches the animator and the component that knows whether the hero is aiming. OnAnimatorIK
 * then sets the left arm's goals, but only while the switch is on, both components exist and the
 * hero aims.
 */
#include "game/character/body/ShootinIKHandler.h"

#include "engine/core/SceneObject.h"
#include "game/character/movement/AnimationController.h"

void ShootinIKHandler::Start() {
    anim = GetComponent<Engine::Animator>();
    animationController = GetComponent<Game::Character::CharacterController::AnimationController>();
}

void ShootinIKHandler::OnAnimatorIK(int) {
    Engine::Animator* animator = anim.Get();
    const auto* driver = animationController.Get();
    if (!DoIKAnimation || !animator || !driver || !driver->IsAming()) return;
    // Grip and elbow hint are independent: with one reference empty, the other is still applied.
    if (const Engine::Transform* target = leftIKHandTarget.Get()) {
        animator->SetIKPositionWeight(Engine::AvatarIKGoal::LeftHand, ikWeightHand);
        animator->SetIKPosition(Engine::AvatarIKGoal::LeftHand, target->Position());
        animator->SetIKRotation(Engine::AvatarIKGoal::LeftHand, target->Rotation());
    }
    if (const Engine::Transform* hint = leftIKHandHint.Get()) {
        animator->SetIKHintPositionWeight(Engine::AvatarIKHint::LeftElbow, ikWeightElbow);
        animator->SetIKHintPosition(Engine::AvatarIKHint::LeftElbow, hint->Position());
    }
}
