// A pooled explosion that acts in one call: its flash and bang, then damage and a push on
// everything in range, both falling off linearly with distance, then back to the pool.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "game/character/body/ForceMultipliers.h"
#include "game/character/damage/DamageType.h"
#include "game/combat/explosions/Effect.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Weapons {

// What a collider in range turned out to be; a plain body is never one of them.
enum class ExplodableTypes : int {
    None = 0,
    Rigidbody = 1,
    HitEntity = 2,
    BodyPartDMGReceiver = 3,
    PDO = 4,
    Ragdoll = 5,
};

class Explosion : public Effect {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using IgnoredObjects = std::span<Engine::SceneObject* const>;

    // [Units: kilograms] lighter bodies are not pushed.
    static constexpr float MinMassToBeExploded = 4.5f;

    // What the explosion looks for, and what shields a target from it.
    Engine::LayerMask AffectedLayerMask = Engine::LayerMask::All();
    Engine::LayerMask ExplosionBlockerLayerMask = 0;
    // The visual effect handed to the explosion effect player; its own when empty.
    Engine::Ref<Engine::SceneObject> ExplosionFxPrefab;
    // [Units: metres] [Limits: > 0]
    float ExplosionRange = 10.0f;
    // [Units: damage] at distance 0.
    float MaxDamage = 100.0f;
    Game::Character::CharacterController::DamageType DamageType =
        Game::Character::CharacterController::DamageType::Explosion;
    // People are thrown down and vehicles pushed; off, they are only hurt.
    bool ChangeHumanOnRagdoll = true;
    // [Units: newton seconds] at distance 0.
    float MaxForce = 1000.0f;
    ::ForceMultipliers ForceMultipliers;

    // The effect's own start, with no one behind it, stays callable beside these.
    using Effect::Init;
    // With the configured damage and range.
    void Init(HitEntity* initiator, IgnoredObjects ignored = {});
    void Init(HitEntity* initiator, float maxDamage, float explosionRange,
              IgnoredObjects ignored = {});
    void Init(HitEntity* initiator, float maxDamage, float explosionRange, float force,
              IgnoredObjects ignored = {});

    // Of the run under way, for what a hit handler may ask.
    HitEntity* Initiator() const { return explosionInitiator; }

    void Awake() override;

private:
    struct Target {
        Engine::Collider* collider = nullptr;
        Engine::Vector3 position{0.0f};
        Engine::Vector3 direction{0.0f};
        float force = 0.0f;
        float damage = 0.0f;
    };

    void Run(HitEntity* initiator, float maxDamage, float explosionRange, IgnoredObjects ignored);
    void Process(IgnoredObjects ignored);
    bool IsShielded(const Target& target) const;
    void HandleEntity(HitEntity* entity, const Target& target);
    void ThrowEntity(HitEntity& entity, const Target& target);
    void PushBody(Engine::Rigidbody* body, const Target& target, float multiplier);
    void PushBody(Engine::Rigidbody* body, const Target& target, const Engine::Vector3& force,
                  const Engine::Vector3& torque);
    void HandleProp(Engine::SceneObject& object, const Target& target);
    void HandleMarkedRagdoll(Engine::SceneObject& object, const Target& target);
    void PutAway();

    HitEntity* explosionInitiator = nullptr;
    float currentMaxDamage = 0.0f;
    // The template's values, put back when the explosion goes back to the pool so that the
    // strength of a later plain run does not depend on who used this copy last.
    float configuredMaxDamage = 100.0f;
    float configuredRange = 10.0f;
    float configuredForce = 1000.0f;
    // Kept on the instance so that a run allocates nothing once warm.
    std::vector<HitEntity*> explodedEntities;
    std::vector<Engine::Collider*> overlaps;
};

}  // namespace Game::Weapons
