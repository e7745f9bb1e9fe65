// Keeps a fast body from passing through thin colliders between two physics steps: the way it
// moved since the last step is cast as a ray, and a body that went through something solid is
// put back in front of it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

#include <vector>

namespace Engine {
class Rigidbody;
class Collider;
}  // namespace Engine

namespace Game::Character::CharacterController {
class AnimationController;
}

class DontGoThroughThings : public Engine::Component {
public:
    // [Units: seconds] a longer gap since the last step is a pause, not a movement.
    static constexpr float minDeltaTime = 0.3f;

    // Declared for the editor; triggers crossed are told in any case.
    bool sendTriggerMessage = false;
    Engine::LayerMask layerMask = Engine::LayerMask::All();
    // [Limits: 0 <= value < 1] the share of the body's smallest extent it keeps off the wall.
    float skinWidth = 0.1f;

    // The transformer before it leaves its car; the body's own position.
    void SetPrevPostion(const Engine::Vector3& position) { previousPosition = position; }
    void SetPrevPostion();
    float PartialExtent() const { return partialExtent; }

    void Start() override;
    void FixedUpdate() override;

private:
    static constexpr int MaxHits = 8;

    Engine::Vector3 BodyPosition() const;
    // The nearest hit along the ray that is not the body itself; null for none.
    const Engine::RaycastHit* Nearest(const Engine::Ray& ray, float length);

    float minimumExtent = 0.0f;
    float partialExtent = 0.0f;
    float previousTime = 0.0f;
    Engine::Vector3 previousPosition{0.0f};
    Engine::Ref<Engine::Rigidbody> myRigidbody;
    Engine::Ref<Engine::Collider> myCollider;
    Engine::Ref<Game::Character::CharacterController::AnimationController> controller;
    Engine::Vector3 offset{0.0f, 1.0f, 0.0f};
    // Kept between steps, so a check allocates nothing.
    std::vector<Engine::RaycastHit> hits;
};
