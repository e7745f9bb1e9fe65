/*
 * Reins in a loose body in two independent steps per frame: first its velocity against the main
 * body, then its distance from the parent. Start caches the body, the parent and the starting
 * distance that Update measures against.
 */
#include "game/character/body/RigidBodySlowDown.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

void RigidBodySlowDown::Start() {
    rigidbody = GetComponent<Engine::Rigidbody>();
    parrantTransform = GetTransform().Parent();
    if (const Engine::Transform* parent = parrantTransform.Get())
        startDistanceToParant =
            Engine::Vec3::Distance(GetTransform().Position(), parent->Position());
}

void RigidBodySlowDown::Update() {
    Engine::Rigidbody* own = rigidbody.Get();
    const Engine::Rigidbody* main = MainRigidbody.Get();
    const Engine::Transform* parent = parrantTransform.Get();
    if (!own) return;
    // Past the limit the body takes over the main body's whole velocity; it is not merely trimmed
    // to MaxSpeed.
    if (main && Engine::Vec3::Magnitude(own->Velocity() - main->Velocity()) > MaxSpeed)
        own->SetVelocity(main->Velocity());
    if (!parent) return;
    const Engine::Vector3 from = parent->Position();
    const Engine::Vector3 away = own->Position() - from;
    distanceToParrant = Engine::Vec3::Magnitude(away);
    // With a start distance of 2 nothing happens up to 3; at 4 the body is put back to 2 along the
    // same direction. Past this line the distance is above zero, so the division below is defined.
    if (distanceToParrant <= 1.5f * startDistanceToParant || distanceToParrant <= 0.0f) return;
    own->Sleep();
    own->SetPosition(from + away / distanceToParrant * startDistanceToParant);
    own->WakeUp();
}
