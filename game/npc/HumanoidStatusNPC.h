// The health of a humanoid NPC: besides the base NPC's alarm, an attack or a kill by the player
// is reported as a crime; its body hands over to a pooled ragdoll, which may get up again.
#pragma once

#include "engine/core/SceneObject.h"
#include "game/npc/BaseStatusNPC.h"

namespace Engine {
class Transform;
}

namespace Game::Enemy {

class RagdollWakeUper;

class HumanoidStatusNPC : public BaseStatusNPC {
public:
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
    // The current ragdoll's "metarig/hips"; null without a ragdoll.
    Engine::Transform* GetRagdollHips() const;
    Engine::SceneObject* CurrentRagdoll() const { return currentRagdoll.Get(); }

    void DeInit() override;
    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override;

private:
    void CopyTransformRecurse(const Engine::Transform& source, Engine::SceneObject& ragdoll);
    void OnRagdollReturned(Engine::SceneObject& ragdoll);

    Engine::Ref<Engine::SceneObject> currentRagdoll;
    Engine::Vector3 ragdollStartVelocity{0.0f};
};

}  // namespace Game::Enemy
