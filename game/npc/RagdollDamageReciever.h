// The hit receiver on one main bone of a ragdoll: a hit or a hard knock on the bone hurts the
// whole ragdoll (a head five times as much) and jolts its bodies.
#pragma once

#include "engine/core/SceneObject.h"
#include "game/character/damage/HitEntity.h"

namespace Engine {
class Rigidbody;
}

namespace Game::Enemy {

class RagdollStatus;

class RagdollDamageReciever : public Game::Character::CharacterController::HitEntity {
public:
    // [Units: metres per second of impact] softer knocks hurt nothing.
    static constexpr float OnCollisionKnockingTreshold = 6.0f;
    // [Units: damage] the most a hit puts into the jolt.
    static constexpr float MaxVelocityCounter = 15.0f;
    static constexpr float AppliedForceReducer = 20.0f;
    // The layers "Terrain", "SimpleStaticObject", "ComplexStaticObject" and "Water", -1 until
    // the first receiver wakes.
    static int TerrainLayerNumber;
    static int SimpleStaticObjectLayerNumber;
    static int ComplexStaticObjectLayerNumber;
    static int WaterLayerNumber;

    Engine::Ref<RagdollStatus> RdStatus;
    // The chest sensor of the phase.
    Engine::Ref<Engine::SceneObject> RecieverSensor;
    Engine::Ref<Engine::Rigidbody> rigidBody;
    // The ragdoll's root.
    Engine::Ref<Engine::SceneObject> rootParent;
    float DamageMultiplier = 1.0f;

    // [Units: metres per second] of the bone's body.
    float Magnitude() const;
    Engine::Rigidbody* BodyPartRigidbody() const { return rigidBody.Get(); }

    void Awake() override;
    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override {}
    void OnCollisionEnter(const Engine::Collision& col) override;
};

}  // namespace Game::Enemy
