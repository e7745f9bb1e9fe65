// The older twin of the sparks hit effect, kept for scenes that still carry it.
#pragma once

#include "engine/core/Component.h"
#include "game/character/effects/EffectEmitters.h"

namespace Game::Character::Extras {

class SparksSFX : public Engine::Component {
public:
    EmitterList emmiters;

    static SparksSFX* Instance() { return instance.Get(); }

    void Awake() override;
    void Emit(const Engine::Vector3& pos);

private:
    static Engine::Ref<SparksSFX> instance;
};

}  // namespace Game::Character::Extras
