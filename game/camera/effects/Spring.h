// A damped spring in one dimension: the offset that the bouncing camera effects lay on the view.
#pragma once

namespace Game::Character::Effects {

class Spring {
public:
    // [Limits: 0 < value] [Units: kilograms]
    float mass = 1.0f;
    // [Units: metres] The current offset.
    float distance = 0.0f;
    float springConstant = 0.0f;
    float damping = 0.0f;
    float acceleration = 0.0f;
    // [Units: metres per second]
    float velocity = 0.0f;
    float springForce = 0.0f;

    // At rest at the offset.
    void Setup(float newMass, float newDistance, float strength, float newDamping) {
        mass = newMass;
        distance = newDistance;
        springConstant = strength;
        damping = newDamping;
        velocity = 0.0f;
    }
    // A push: adds to the velocity.
    void AddForce(float force) { velocity += force; }
    // One step of dt seconds.
    void Calculate(float dt) {
        // A massless spring has no motion of its own: it stays where it is.
        if (!(mass > 0.0f)) return;
        springForce = -springConstant * distance - velocity * damping;
        acceleration = springForce / mass;
        velocity += acceleration * dt;
        distance += velocity * dt;
    }
};

}  // namespace Game::Character::Effects
