// The simple particle emitter: an emit switch, a minimum and a maximum emission rate, size and
// life ranges and velocities; Emit() sends one batch at once.
#pragma once

#include "engine/render/Particles.h"

namespace Engine {

class ParticleEmitter : public Renderer {
public:
    // While set, particles flow at a rate between MinEmission and MaxEmission per second.
    bool Emitting = true;
    float MinEmission = 50.0f;
    float MaxEmission = 50.0f;
    float MinSize = 0.1f;
    float MaxSize = 0.1f;
    // Life in seconds.
    float MinEnergy = 3.0f;
    float MaxEnergy = 3.0f;
    Vector3 WorldVelocity{0.0f};
    Vector3 LocalVelocity{0.0f};
    Vector3 RndVelocity{0.0f};
    bool UseWorldSpace = true;
    Color ParticleColor = Color::White();
    int MaxParticles = 1000;

    // Emits once: a number of particles between MinEmission and MaxEmission.
    void Emit();
    void Emit(int count);
    void ClearParticles() { particles.Clear(); }
    int ParticleCount() const { return particles.Count(); }
    const std::vector<Particle>& Particles() const { return particles.Items(); }

    void Simulate(float dt);

    Bounds GetBounds() const override;
    RendererKind Kind() const override { return RendererKind::Particles; }
    void BuildGeometry(GeometryBuffer& out, const ViewInfo& view) const override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Matrix4x4 ParticleToWorld() const;
    ParticleBuffer particles;
    RandomSource random{0x3c0ffee5ULL};
    float emitDebt = 0.0f;
};

}  // namespace Engine
