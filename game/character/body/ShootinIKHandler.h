// Keeps the hero's left hand on the held gun while aiming: in the animator's limb pass it sends
// the left hand to the grip point and the elbow towards the hint the gun's marker moves.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Game::Character::CharacterController {
class AnimationController;
}

class ShootinIKHandler : public Engine::Component {
public:
    // [Limits: 0..1]
    float ikWeightHand = 1.0f;
    float ikWeightElbow = 1.0f;
    // Switched on and off by the gun's grip marker.
    bool DoIKAnimation = false;
    Engine::Ref<Engine::Transform> leftIKHandTarget;
    Engine::Ref<Engine::Transform> leftIKHandHint;

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<Game::Character::CharacterController::AnimationController> animationController;
};
