/*
 * Checks each physics step whether the body's path since the last one crossed a collider. Start
 * measures the body and sets the first path point; FixedUpdate then casts from the stored point to
 * the present one and stores the new point for the next step. A crossed trigger is notified, while
 * something solid sends the body back and slows it. Bodies on the ground are not checked, but
 * their path point is still kept up to date.
 */
#include "game/character/body/DontGoThroughThings.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/movement/AnimationController.h"

namespace {
// [Units: metres per second] what a body put back in front of a wall keeps of its speed.
constexpr float StoppedSpeed = 5.0f;
}  // namespace

Engine::Vector3 DontGoThroughThings::BodyPosition() const {
    const Engine::Rigidbody* body = myRigidbody.Get();
    return body ? body->Position() : GetTransform().Position();
}

// The result points into the shared hit buffer, so it holds only until the next cast. The buffer
// takes 8 hits, the body's own included, and the loop does not rely on their order.
const Engine::RaycastHit* DontGoThroughThings::Nearest(const Engine::Ray& ray, float length) {
    const int count = Engine::Physics::RaycastNonAlloc(ray, hits, length, layerMask,
                                                       Engine::QueryTriggerInteraction::Collide);
    const Engine::RaycastHit* nearest = nullptr;
    const Engine::Rigidbody* own = myRigidbody.Get();
    for (int i = 0; i < count; ++i) {
        const Engine::RaycastHit& hit = hits[i];
        // The body's own shape lies on the path's start.
        if (!hit.collider || (own && hit.rigidbody == own)) continue;
        if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    }
    return nearest;
}

void DontGoThroughThings::SetPrevPostion() {
    previousPosition = GetTransform().Position();
}

void DontGoThroughThings::Start() {
    offset = {0.0f, 1.0f, 0.0f};
    hits.resize(MaxHits);
    myRigidbody = GetComponent<Engine::Rigidbody>();
    myCollider = GetComponent<Engine::Collider>();
    controller = GetComponent<Game::Character::CharacterController::AnimationController>();
    previousPosition = BodyPosition() + offset;
    if (const Engine::Collider* collider = myCollider.Get()) {
        const Engine::Vector3 e = collider->GetBounds().extents;
        minimumExtent = std::min({e.x, e.y, e.z});
    }
    // Bounds extents are half sizes: a smallest extent of 0.3 with a skin of 0.1 gives 0.27.
    partialExtent = minimumExtent * (1.0f - skinWidth);
    previousTime = Engine::Time::FixedTime();
}

void DontGoThroughThings::FixedUpdate() {
    const float now = Engine::Time::FixedTime();
    const Engine::Vector3 movement = BodyPosition() + offset - previousPosition;
    const auto* driver = controller.Get();
    const float length = Engine::Vec3::Magnitude(movement);
    // The length test also guards the division below, as a body at rest has no direction.
    if (!(driver && driver->AnimOnGround) && now - previousTime < minDeltaTime && length > 0.0f) {
        const Engine::Vector3 direction = movement / length;
        const Engine::RaycastHit* hit = Nearest(Engine::Ray(previousPosition, direction), length);
        if (hit) {
            if (hit->collider->IsTrigger()) {
                // The trigger's object receives the body's collider, as if the two had touched.
                hit->collider->GetSceneObject().SendMessage("OnTriggerEnter", myCollider.Get());
            } else if (Engine::Rigidbody* body = myRigidbody.Get()) {
                body->SetPosition(hit->point - direction * partialExtent);
                // Only the excess is cut and the direction stays: 12 becomes 5, while 3 remains 3.
                body->SetVelocity(Engine::Vec3::ClampMagnitude(body->Velocity(), StoppedSpeed));
                previousTime = now;
            }
        }
    }
    previousTime = now;
    // Read after any correction, so the next path starts where the body was put and not beyond the
    // wall.
    previousPosition = BodyPosition() + offset;
}
