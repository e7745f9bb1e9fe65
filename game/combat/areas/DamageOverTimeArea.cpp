/*
 * Keeps a list of the bodies inside the area and hits them together at a fixed period. Trigger
 * events and Activate feed the list through UpdateEntity, which turns a collider into its body and
 * keeps duplicates and ignored entities out. FixedUpdate decides when Tick deals the damage, and
 * Deactivate empties the list so that later ticks hit nobody.
 */
#include "game/combat/areas/DamageOverTimeArea.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/npc/BodyPartDamageReciever.h"

namespace Game::Weapons {

void DamageOverTimeArea::Activate() {
    EffectGrowingArea::Activate();
    // Entries made while the area was inactive were not listed by OnTriggerEnter, so the colliders
    // already known are gone through here.
    for (size_t i = 0; i < affectedColliders.size(); ++i)
        if (Engine::Collider* c = affectedColliders[i].Get()) UpdateEntity(*c, false);
}

void DamageOverTimeArea::Deactivate() {
    EffectGrowingArea::Deactivate();
    affectedHitEntities.clear();
}

void DamageOverTimeArea::SetIgnorable(std::span<HitEntity* const> entities) {
    ignoreHitEntities.assign(entities.begin(), entities.end());
}

void DamageOverTimeArea::UpdateEntity(Engine::Collider& collider, bool remove) {
    HitEntity* entity = collider.GetSceneObject().GetComponent<HitEntity>();
    // A hit box counts as the body it belongs to.
    if (auto* part = dynamic_cast<Game::Enemy::BodyPartDamageReciever*>(entity))
        entity = part->RerouteEntity.Get();
    if (!entity) return;
    const auto listed = std::find_if(affectedHitEntities.begin(), affectedHitEntities.end(),
                                     [&](const auto& e) { return e.Get() == entity; });
    if (remove) {
        if (listed != affectedHitEntities.end()) affectedHitEntities.erase(listed);
        return;
    }
    // A body with several hit boxes is listed once, so it takes DamagePerTic once per tick.
    if (listed != affectedHitEntities.end()) return;
    // Ignored entities are checked only on joining, so SetIgnorable has to be called before they
    // are listed.
    if (std::find(ignoreHitEntities.begin(), ignoreHitEntities.end(), entity) !=
        ignoreHitEntities.end())
        return;
    affectedHitEntities.emplace_back(entity);
}

void DamageOverTimeArea::OnTriggerEnter(Engine::Collider& other) {
    EffectGrowingArea::OnTriggerEnter(other);
    if (effectIsActive) UpdateEntity(other, false);
}

void DamageOverTimeArea::OnTriggerExit(Engine::Collider& other) {
    EffectGrowingArea::OnTriggerExit(other);
    UpdateEntity(other, true);
}

void DamageOverTimeArea::Tick() {
    // OnHit may add or remove list entries; looping over a copy keeps the iteration valid.
    ticking.assign(affectedHitEntities.begin(), affectedHitEntities.end());
    for (const auto& ref : ticking) {
        HitEntity* entity = ref.Get();
        if (!entity || !entity->IsActiveAndEnabled()) continue;
        entity->OnHit(DamageType, areaInitiator.Get(), DamagePerTic, Engine::Vec3::Zero,
                      Engine::Vec3::Zero, 0.0f);
    }
    ticking.clear();
    // Dead or vanished entities leave the list after the hits, while inactive ones stay and can be
    // hit once enabled again.
    std::erase_if(affectedHitEntities, [](const auto& e) {
        const HitEntity* entity = e.Get();
        return !entity || entity->Dead;
    });
}

void DamageOverTimeArea::FixedUpdate() {
    EffectGrowingArea::FixedUpdate();
    const float now = Engine::Time::GetTime();
    // The first step ticks at once because lastTicTime starts far in the past. Ticks land on
    // physics steps: a period of 0.05 s with steps of 0.02 s gives one about every 0.06 s. The
    // clock also runs with an empty list, so a newcomer may wait up to about a period.
    if (now - lastTicTime < TicPeriod) return;
    Tick();
    lastTicTime = now;
}

}  // namespace Game::Weapons
