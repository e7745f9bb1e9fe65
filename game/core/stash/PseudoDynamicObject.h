// A static prop that turns into a physics body when something hits it hard enough or a power,
// kick, explosion or drag acts on it, and goes back to its authored place when its sector is
// stashed.
#pragma once

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"

class PseudoDynamicObject : public Engine::Component {
public:
    // [Units: seconds] the speed of a body just knocked loose is clamped for.
    static constexpr float RigidbodyClampSpeedPeriod = 5.0f;

    // [Units: kilograms] of the body it gets.
    int BodyMass = 100;
    // [Units: newton seconds] the smallest collision impulse that knocks it loose.
    float StayImpulse = 1000.0f;
    // [Units: metres per second] the speed clamp of the first 5 s.
    float MaxVelocity = 75.0f;
    // The animation stops while the prop is loose.
    bool isAnimated = false;
    Engine::Ref<Engine::Animation> animation;
    // Log the collision impulses.
    bool IsDebug = false;

    bool AlreadyDynamic() const { return alreadyDynamic; }
    Engine::Rigidbody* OwnRigidbody() const { return ownRigidbody.Get(); }

    // Loose now (once), then pushed by the impulses.
    void ReplaceOnDynamic(const Engine::Vector3& force, const Engine::Vector3& torque);

    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& col) override;
    void OnDisable() override;

private:
    Engine::Routine ClampSpeed();
    void StopAnimation();

    Engine::Vector3 initialPosition{0.0f};
    Engine::Quaternion initialRotation{1, 0, 0, 0};
    Engine::Ref<Engine::Rigidbody> ownRigidbody;
    bool alreadyDynamic = false;
};
