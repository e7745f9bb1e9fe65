// A fresh world with physics per test, ground and body helpers, and the physics settings put
// back afterwards.
#pragma once

#include <string>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/WorldFixture.h"

namespace Testing {

class PhysicsTest : public WorldTest {
protected:
    // The system is owned by the base fixture's world; tests reach it through this reference.
    Engine::PhysicsWorld& physics = world.AddSystem<Engine::PhysicsWorld>();

    // These settings are static and would carry over into the next test. A test that changes
    // another global physics setting needs it put back here too.
    void TearDown() override {
        Engine::Physics::ResetLayerCollisions();
        Engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
        Engine::Physics::SetQueriesHitTriggers(false);
        Engine::Physics::SetAutoSyncTransforms(true);
    }

    // Fixed steps of 0.02 s, one per frame.
    void Steps(int n) { world.RunFrames(n, 0.02f); }
    // Rounds to the nearest step: the added half keeps a quotient that lands just under a whole
    // number, such as 24.9999 for 0.5 s, from being cut to 24.
    void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }

    // A static box whose top face is at y = 0.
    Engine::SceneObject* Ground(float halfSize = 50.0f, const std::string& name = "Ground") {
        auto* g = Engine::SceneObject::Create(name);
        g->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        g->AddComponent<Engine::BoxCollider>()->SetSize({2 * halfSize, 1.0f, 2 * halfSize});
        return g;
    }

    // The size goes to the collider and not to the transform's scale, so children and joint
    // anchors on the object stay in metres.
    Engine::SceneObject* StaticBox(const Engine::Vector3& position, const Engine::Vector3& size,
                                   const std::string& name = "Box") {
        auto* o = Engine::SceneObject::Create(name);
        o->GetTransform().SetPosition(position);
        o->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return o;
    }

    Engine::Rigidbody* DynamicBox(const Engine::Vector3& position,
                                  const Engine::Vector3& size = Engine::Vec3::One,
                                  float mass = 1.0f, const std::string& name = "Body") {
        // A static box becomes a moving one by gaining a Rigidbody; the object itself is reached
        // through the returned body.
        auto* o = StaticBox(position, size, name);
        auto* rb = o->AddComponent<Engine::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
};

}  // namespace Testing
