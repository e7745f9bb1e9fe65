/*
 * Stands as a fixed prop until a hard enough hit or a direct ReplaceOnDynamic call gives it a
 * Rigidbody. alreadyDynamic marks the change and ownRigidbody holds the body added here;
 * ClampSpeed limits its speed for a while, and OnDisable undoes the change when the object is
 * stashed.
 */
#include "game/core/stash/PseudoDynamicObject.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

void PseudoDynamicObject::Awake() {
    initialPosition = GetTransform().Position();
    initialRotation = GetTransform().Rotation();
    // A moving body cannot be made of a concave mesh.
    if (auto* mesh = GetComponent<Engine::MeshCollider>()) mesh->SetConvex(true);
}

void PseudoDynamicObject::StopAnimation() {
    if (!isAnimated) return;
    if (Engine::Animation* clip = animation.Get()) {
        clip->Stop();
        clip->SetEnabled(false);
    }
}

void PseudoDynamicObject::OnCollisionEnter(const Engine::Collision& col) {
    if (alreadyDynamic || !col.rigidbody) return;
    const float impulse = Engine::Vec3::Magnitude(col.impulse);
    if (IsDebug) Engine::Debug::LogFormat("PDO collision impule = {0}", impulse);
    // Weaker hits leave the prop fixed and its animation running.
    if (impulse < StayImpulse) return;
    StopAnimation();
    // The prop gives way: what hit it keeps going.
    col.rigidbody->SetVelocity(col.relativeVelocity);
    ReplaceOnDynamic(Engine::Vec3::Zero, Engine::Vec3::Zero);
}

void PseudoDynamicObject::ReplaceOnDynamic(const Engine::Vector3& force,
                                           const Engine::Vector3& torque) {
    StopAnimation();
    if (!alreadyDynamic) {
        alreadyDynamic = true;
        // A body already on the object is not taken over: ownRigidbody stays empty, so no force is
        // applied and OnDisable has nothing to undo.
        if (GetComponent<Engine::Rigidbody>()) return;
        Engine::Rigidbody* body = GetSceneObject().AddComponent<Engine::Rigidbody>();
        body->SetMass(static_cast<float>(BodyMass));
        ownRigidbody = body;
        if (GetSceneObject().ActiveInHierarchy()) StartRoutine(ClampSpeed());
    }
    Engine::Rigidbody* body = ownRigidbody.Get();
    if (!body) return;
    // Later calls skip the set-up and push the same body again.
    body->AddForce(force, Engine::ForceMode::Impulse);
    body->AddTorque(torque, Engine::ForceMode::Impulse);
}

Engine::Routine PseudoDynamicObject::ClampSpeed() {
    const float until = Engine::Time::GetTime() + RigidbodyClampSpeedPeriod;
    while (Engine::Time::GetTime() < until) {
        co_await Engine::WaitForEndOfFrame();
        Engine::Rigidbody* body = ownRigidbody.Get();
        // Ends early once OnDisable has removed the body.
        if (!alreadyDynamic || !body) co_return;
        const Engine::Vector3 v = body->Velocity();
        // With MaxVelocity 10, a speed of 25 is cut to 10 and the direction kept.
        if (Engine::Vec3::Magnitude(v) > MaxVelocity)
            body->SetVelocity(Engine::Vec3::ClampMagnitude(v, MaxVelocity));
    }
}

void PseudoDynamicObject::OnDisable() {
    // Only a stash puts the prop back, not switching this component off.
    if (GetSceneObject().ActiveInHierarchy()) return;
    Engine::Rigidbody* body = ownRigidbody.Get();
    if (!body) return;
    Engine::Destroy(body);
    // Dropped together with the flag, so the next hard hit builds a new body.
    ownRigidbody.Reset();
    alreadyDynamic = false;
    GetTransform().SetPositionAndRotation(initialPosition, initialRotation);
    if (isAnimated)
        if (Engine::Animation* clip = animation.Get()) clip->SetEnabled(true);
    StopAllRoutines();
}
