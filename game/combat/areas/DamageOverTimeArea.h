// A growing effect area that hurts every damageable entity inside it once per tick.
#pragma once

#include <span>
#include <vector>

#include "game/combat/areas/EffectGrowingArea.h"

namespace Game::Weapons {

class DamageOverTimeArea : public EffectGrowingArea {
public:
    bool DebugLog_DoTArea = false;
    // [Units: seconds] [Limits: > 0]
    float TicPeriod = 1.0f;
    // [Units: damage]
    float DamagePerTic = 100.0f;
    Game::Character::CharacterController::DamageType DamageType =
        Game::Character::CharacterController::DamageType::Instant;

    const std::vector<Engine::Ref<HitEntity>>& AffectedHitEntities() const {
        return affectedHitEntities;
    }

    using EffectGrowingArea::Activate;
    void Activate() override;
    void Deactivate() override;
    void StartEffect() override {}
    // These entities are never hurt.
    void SetIgnorable(std::span<HitEntity* const> entities);
    using EffectArea::SetIgnorable;

    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void UpdateEntity(Engine::Collider& collider, bool remove);
    void Tick();

    std::vector<Engine::Ref<HitEntity>> affectedHitEntities;
    std::vector<HitEntity*> ignoreHitEntities;
    // The entities of the tick under way: a hit may change the list.
    std::vector<Engine::Ref<HitEntity>> ticking;
    float lastTicTime = -1e9f;
};

}  // namespace Game::Weapons
