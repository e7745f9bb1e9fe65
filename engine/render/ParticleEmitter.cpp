/*
 * Spawns particles from the transform's position, continuously or in batches, and leaves ageing
 * and drawing to a ParticleBuffer. LateUpdate drives Simulate, which turns the emission rate into
 * whole particles before advancing those alive. Particles are stored in world or local
 * coordinates, and ParticleToWorld supplies the matching matrix for bounds and billboards.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

void ParticleEmitter::Emit() {
    Emit(Mathf::RoundToInt(
        random.Range(std::min(MinEmission, MaxEmission), std::max(MinEmission, MaxEmission))));
}

void ParticleEmitter::Emit(int count) {
    const Transform& t = GetTransform();
    for (int i = 0; i < count; ++i) {
        Particle* p = particles.Spawn(MaxParticles);
        // No particle to be had, so the rest of the batch is dropped.
        if (!p) return;
        Vector3 rnd{random.Range(-1.0f, 1.0f) * RndVelocity.x,
                    random.Range(-1.0f, 1.0f) * RndVelocity.y,
                    random.Range(-1.0f, 1.0f) * RndVelocity.z};
        Vector3 velocity = WorldVelocity + t.TransformDirection(LocalVelocity) + rnd;
        if (UseWorldSpace) {
            p->position = t.Position();
            p->velocity = velocity;
        } else {
            p->position = Vector3(0.0f);
            // The velocity was summed in world space; ParticleToWorld will apply the transform
            // again, so it is turned into local axes here.
            p->velocity = t.InverseTransformDirection(velocity);
        }
        p->lifetime = p->remaining = std::max(
            1e-3f, random.Range(std::min(MinEnergy, MaxEnergy), std::max(MinEnergy, MaxEnergy)));
        p->startSize = p->size =
            random.Range(std::min(MinSize, MaxSize), std::max(MinSize, MaxSize));
        p->startColor = p->color = ParticleColor;
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0.0f) return;
    if (Emitting) {
        emitDebt +=
            random.Range(std::min(MinEmission, MaxEmission), std::max(MinEmission, MaxEmission)) *
            dt;
        // The fraction carries over: at 50 per second and 0.016 s a frame adds 0.8, so the first
        // emits none and the second one, leaving 0.6.
        int n = static_cast<int>(emitDebt);
        emitDebt -= static_cast<float>(n);
        Emit(n);
    }
    particles.Simulate(dt, Vector3(0.0f), ParticleFade{});
}

void ParticleEmitter::LateUpdate() {
    Simulate(Time::DeltaTime());
}

void ParticleEmitter::OnDisable() {
    Renderer::OnDisable();
    particles.Clear();
}

Matrix4x4 ParticleEmitter::ParticleToWorld() const {
    return UseWorldSpace ? Matrix4x4(1.0f) : GetTransform().LocalToWorldMatrix();
}

Bounds ParticleEmitter::GetBounds() const {
    return particles.WorldBounds(ParticleToWorld(), 1.0f);
}

void ParticleEmitter::BuildGeometry(GeometryBuffer& out, const ViewInfo& view) const {
    particles.BuildBillboards(out, view, ParticleToWorld(), 1.0f);
}

}  // namespace Engine
