// The scene's tracer emitters: one particle per shot, sent from the muzzle along the shot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/serialization/KindOf.h"

namespace Engine {
class ParticleEmitter;
}

namespace Game::Weapons {

#define OVERCITY_TRACER_TYPES(X) X(None, 0) X(GunTracer, 1) X(BlasterTracer, 2) X(LaserTracer, 3)

class TraceSFX : public Engine::Component {
public:
    enum class TracerType : int { OVERCITY_TRACER_TYPES(OVERCITY_ENUM_VALUE) };

    Engine::Ref<Engine::ParticleEmitter> GunTracer;
    Engine::Ref<Engine::ParticleEmitter> BlasterTracer;
    Engine::Ref<Engine::ParticleEmitter> LaserTracer;

    // The one that woke; null before.
    static TraceSFX* Instance() { return instance.Get(); }

    // Puts the type's emitter at the point facing the direction and emits one particle; None
    // emits nothing.
    void Emit(const Engine::Vector3& pos, const Engine::Vector3& direction, TracerType tracerType);

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Ref<TraceSFX> instance;
};

}  // namespace Game::Weapons

OVERCITY_ENUM_KIND(Game::Weapons::TraceSFX::TracerType, "TracerType", OVERCITY_TRACER_TYPES)
