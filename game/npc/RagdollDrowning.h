// Keeps a drowned ragdoll afloat: its hips are pulled to the water surface and held there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {
class Rigidbody;
}

namespace Game::Enemy {

class RagdollDrowning : public Engine::Component {
public:
    // [Units: newtons per metre below the surface]
    static constexpr float FloatingForce = 1100.0f;
    // [Units: metres per second] the most the hips drift sideways.
    static constexpr float ClampVelocity = 0.5f;

    // Starts floating the hips (their body) at the surface height; their velocity stops.
    void Init(Engine::Transform& hipsBone, float height);
    bool IsInit() const { return isInit; }
    float WaterHight() const { return waterHight; }

    void FixedUpdate() override;
    void OnDisable() override { isInit = false; }

private:
    float waterHight = 0.0f;
    Engine::Ref<Engine::Rigidbody> hips;
    bool isInit = false;
};

}  // namespace Game::Enemy
