/*
 * Moves the radius of the area's sphere collider by a fixed amount on each fixed step while the
 * area is active. SetRadius is the one place that writes the radius after Awake, so currRadius and
 * the collider stay in step.
 */
#include "game/combat/areas/EffectGrowingArea.h"

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"

namespace Game::Weapons {

void EffectGrowingArea::Awake() {
    // The base resolves TriggerCollider, which the cast below reads. With another collider shape
    // the cast gives null and only currRadius changes.
    EffectArea::Awake();
    defaultRadius = currRadius = StartFromMin ? MinRadius : MaxRadius;
    sphereTriggerCollider = dynamic_cast<Engine::SphereCollider*>(TriggerCollider.Get());
    SetRadius(currRadius);
}

void EffectGrowingArea::SetRadius(float radius) {
    currRadius = radius;
    if (Engine::SphereCollider* sphere = sphereTriggerCollider.Get()) sphere->SetRadius(radius);
}

void EffectGrowingArea::Activate() {
    EffectArea::Activate();
    SetRadius(defaultRadius);
}

void EffectGrowingArea::Grow() {
    // Once the radius has left the range (by at most one step) it stays where it is.
    if (!effectIsActive || GrowPerSecond == 0.0f || currRadius < MinRadius ||
        currRadius > MaxRadius)
        return;
    SetRadius(currRadius + GrowPerSecond * Engine::Time::FixedDeltaTime());
}

void EffectGrowingArea::FixedUpdate() {
    // The base goes first, so an area whose time is up does not grow in that step.
    EffectArea::FixedUpdate();
    Grow();
}

}  // namespace Game::Weapons
