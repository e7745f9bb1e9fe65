// Particle effects that something else starts and stops: stopped when the component starts,
// it subscribes to what triggers it; destroyed, it stops them and lets go.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class ParticleSystem;
}

class TriggerableVFX : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::ParticleSystem>> ParticleSystems;

    void StartVFX();
    void StopVFX();

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void SetTriggerEvent() {}
    virtual void UnsetTriggerEvent() {}
};
