/*
 * Keeps one reachable set of tracer emitters and moves the one that fits the shot into place
 * before it emits.
 */
#include "game/combat/TraceSFX.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"

namespace Game::Weapons {

Engine::Ref<TraceSFX> TraceSFX::instance;

void TraceSFX::Awake() {
    instance = this;
}

void TraceSFX::OnDestroy() {
    // Only the registered component clears the reference, so destroying an older one leaves a
    // newer one in place.
    if (instance.Get() == this) instance.Reset();
}

void TraceSFX::Emit(const Engine::Vector3& pos, const Engine::Vector3& direction,
                    TracerType tracerType) {
    Engine::ParticleEmitter* emitter = nullptr;
    switch (tracerType) {
        case TracerType::GunTracer:
            emitter = GunTracer.Get();
            break;
        case TracerType::BlasterTracer:
            emitter = BlasterTracer.Get();
            break;
        case TracerType::LaserTracer:
            emitter = LaserTracer.Get();
            break;
        case TracerType::None:
            break;
    }
    if (!emitter) return;
    const float length = Engine::Vec3::Magnitude(direction);
    // A direction of (0, 0, 5) is divided by its length to (0, 0, 1); one too short to normalise
    // keeps the identity rotation and still emits.
    const Engine::Quaternion facing =
        length > 1e-6f ? Engine::Quat::LookRotation(direction / length) : Engine::Quat::Identity;
    emitter->GetTransform().SetPositionAndRotation(pos, facing);
    emitter->Emit(1);
}

}  // namespace Game::Weapons
