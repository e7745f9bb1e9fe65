// The sparks burst at a hit on something hard: its particle emitters fired at the point.
#pragma once

#include "game/combat/BaseHitEffect.h"

namespace Game::Character::Extras {

class SparksHitEffect : public BaseHitEffect {
public:
    // The first one that woke; null when the scene has none.
    static SparksHitEffect* Instance() { return instance.Get(); }

    void Awake() override;
    void Emit(const Engine::Vector3& pos) override;

private:
    static Engine::Ref<SparksHitEffect> instance;
};

}  // namespace Game::Character::Extras
