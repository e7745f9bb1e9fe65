// Its object's particle emitter emits while the object is on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class ParticleEmitter;
}

namespace Game::Particles {

class EmitOnEnable : public Engine::Component {
public:
    void Awake() override;
    void OnEnable() override { SetEmitting(true); }
    void OnDisable() override { SetEmitting(false); }

private:
    void SetEmitting(bool on) const;

    Engine::Ref<Engine::ParticleEmitter> emitter;
};

}  // namespace Game::Particles
