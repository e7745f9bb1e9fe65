// The health of a humanoid NPC: besides the base NPC's alarm, an attack or a kill by the player
// is reported as a crime; its body hands over to a pooled ragdoll, which may get up again.
#pragma once

#include "engine/core/SceneObject.h"
#include "game/npc/BaseStatusNPC.h"

namespace Engine {
class Transform;
}

namespace Game::Character {
class CharacterWaterSensor;
}

namespace Game::Enemy {

class RagdollWakeUper;

class HumanoidStatusNPC : public BaseStatusNPC {
public:
    // [Units: damage] per drowning call, times the sensor's counter.
    static constexpr float DeductedHpForDrowning = 12.0f;
    static constexpr const char* HipsPath = "metarig/hips";
    // The layer "SmallDynamic" ragdolls go to, -1 until the first humanoid wakes.
    static int SmallDynamicLayerNumber;

    Engine::Ref<Game::Character::CharacterWaterSensor> WaterSensor;
    // The first hit's damage counted into the ragdoll's start speed, and its divisor.
    static constexpr float VelocityTreshold = 30.0f;
    static constexpr float VelocityReduction = 5.0f;

    bool Ragdollable = true;
    // The ragdoll's template and that of the driver that gets it up again.
    Engine::Ref<Engine::SceneObject> Ragdoll;
    Engine::Ref<Engine::SceneObject> RagdollWakeUper;
    bool IsTransformer = false;
    // [Units: metres] the surface of the water the NPC last drowned in.
    float LastWaterHeight = 0.0f;
    // [Units: seconds] a death ragdoll stays before it goes back to the pool; 0 keeps it.
    float RagdollDestroyTime = 0.0f;

    // The body hands over to a ragdoll, given out; nothing while one already stands in.
    virtual void ReplaceOnRagdoll(bool canWakeUp, Engine::SceneObject*& ragdoll);
    virtual void ReplaceOnRagdoll(bool canWakeUp);
    // The same, and the ragdoll's hips are pushed by the impulse.
    virtual void ReplaceOnRagdoll(bool canWakeUp, const Engine::Vector3& forceVector);
    // Gets up again when the health left is above 0.
    virtual void ReplaceOnRagdoll(float health, Engine::SceneObject*& ragdoll);
    // The current ragdoll's "metarig/hips"; null without a ragdoll.
    Engine::Transform* GetRagdollHips() const;
    Engine::SceneObject* CurrentRagdoll() const { return currentRagdoll.Get(); }
    Game::Enemy::RagdollWakeUper* CurrentWakeUper() const;

    void Awake() override;
    void Init() override;
    void DeInit() override;
    void OnCollisionSpecific(const Engine::Collision* col) override;
    void Drowning(float waterHeight, float drowningDamageCounter) override;
    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override;

private:
    void CopyTransformRecurse(const Engine::Transform& source, Engine::SceneObject& ragdoll);
    void OnRagdollReturned(Engine::SceneObject& ragdoll);

    Engine::Ref<Engine::SceneObject> currentRagdoll;
    Engine::Ref<Game::Enemy::RagdollWakeUper> currentWakeUper;
    Engine::Vector3 ragdollStartVelocity{0.0f};
};

}  // namespace Game::Enemy
