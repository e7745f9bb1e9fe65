// Keeps a loose child rigid body close to its parent: no faster than the main body by more
// than MaxSpeed, and pulled back when it strays half as far again as it started.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {
class Rigidbody;
}

class RigidBodySlowDown : public Engine::Component {
public:
    // [Units: metres per second] [Limits: >= 0]
    float MaxSpeed = 3.0f;
    Engine::Ref<Engine::Rigidbody> MainRigidbody;

    float StartDistanceToParant() const { return startDistanceToParant; }

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Engine::Transform> parrantTransform;
    float startDistanceToParant = 0.0f;
    float distanceToParrant = 0.0f;
};
