/*
 * A spring-like force, a sideways speed limit and a slow slide towards the surface together hold
 * one body afloat, on each physics step between Init and OnDisable.
 */
#include "game/npc/RagdollDrowning.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Enemy {

void RagdollDrowning::Init(Engine::Transform& hipsBone, float height) {
    waterHight = height;
    hips = hipsBone.GetSceneObject().GetComponent<Engine::Rigidbody>();
    if (Engine::Rigidbody* body = hips.Get()) {
        body->SetVelocity(Engine::Vec3::Zero);
        body->SetAngularVelocity(Engine::Vec3::Zero);
    }
    isInit = true;
}

void RagdollDrowning::FixedUpdate() {
    Engine::Rigidbody* body = hips.Get();
    if (!isInit || !body) return;
    const Engine::Vector3 p = body->Position();
    // The pull grows with the distance and changes sign at the surface: 0.5 m below gives 550 N
    // upwards, 0.5 m above gives 550 N downwards.
    body->AddForce(Engine::Vec3::Up * (FloatingForce * (waterHight - p.y)));
    Engine::Vector3 v = body->Velocity();
    v.x = std::clamp(v.x, -ClampVelocity, ClampVelocity);
    v.z = std::clamp(v.z, -ClampVelocity, ClampVelocity);
    body->SetVelocity(v);
    Engine::Vector3 w = body->AngularVelocity();
    body->SetAngularVelocity({w.x, 0.0f, w.z});
    body->SetPosition(Engine::Vec3::Lerp(p, {p.x, waterHight, p.z}, Engine::Time::DeltaTime()));
}

}  // namespace Game::Enemy
