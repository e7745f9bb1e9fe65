// An effect area whose sphere grows (or shrinks) at a fixed rate from one radius to the other
// while it is active, and starts afresh at each activation.
#pragma once

#include "game/combat/areas/EffectArea.h"

namespace Engine {
class SphereCollider;
}

namespace Game::Weapons {

class EffectGrowingArea : public EffectArea {
public:
    bool DebugLog_EGArea = false;
    // [Units: metres] [Limits: 0 < MinRadius <= MaxRadius]
    float MinRadius = 1.0f;
    float MaxRadius = 1.0f;
    // [Units: metres per second] 0 keeps the radius.
    float GrowPerSecond = 0.0f;
    bool StartFromMin = true;

    float CurrentRadius() const { return currRadius; }

    using EffectArea::Activate;
    void Activate() override;

    void Awake() override;
    void FixedUpdate() override;

protected:
    // The growth of one fixed step.
    void Grow();
    void SetRadius(float radius);

    float defaultRadius = 1.0f;
    float currRadius = 1.0f;
    Engine::Ref<Engine::SphereCollider> sphereTriggerCollider;
};

}  // namespace Game::Weapons
