// A CPU particle system drawn as camera-facing quads: emission over time and in bursts, a
// spawn shape, start values constant or random between two, gravity, and fading over life.
#pragma once

#include <vector>

#include "engine/render/Particles.h"

namespace Engine {

enum class ParticleSystemSimulationSpace : uint8_t { Local, World };
enum class ParticleSystemStopBehavior : uint8_t { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType : uint8_t { Sphere, Hemisphere, Cone, Box };

struct ParticleBurst {
    // Seconds into the cycle.
    float Time = 0.0f;
    MinMaxCurve Count{30.0f};
    int Cycles = 1;
    float RepeatInterval = 0.01f;
    float Probability = 1.0f;
};

class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float Duration = 5.0f;
        bool Loop = true;
        MinMaxCurve StartDelay{0.0f};
        MinMaxCurve StartLifetime{5.0f};
        MinMaxCurve StartSpeed{5.0f};
        MinMaxCurve StartSize{1.0f};
        MinMaxCurve StartRotation{0.0f};
        MinMaxColor StartColor;
        float GravityModifier = 0.0f;
        ParticleSystemSimulationSpace SimulationSpace = ParticleSystemSimulationSpace::Local;
        float SimulationSpeed = 1.0f;
        bool PlayOnAwake = true;
        int MaxParticles = 1000;
    };
    struct EmissionModule {
        bool Enabled = true;
        // Particles per second.
        MinMaxCurve RateOverTime{10.0f};
        std::vector<ParticleBurst> Bursts;
    };
    struct ShapeModule {
        bool Enabled = true;
        ParticleSystemShapeType Shape = ParticleSystemShapeType::Cone;
        // Cone opening in degrees, along the object's forward axis.
        float Angle = 25.0f;
        float Radius = 1.0f;
        Vector3 Scale{1.0f};
    };

    MainModule Main;
    EmissionModule Emission;
    ShapeModule Shape;
    ParticleFade OverLifetime;

    // Starts (or resumes after Pause). The same call reaches particle systems below this one
    // unless withChildren is false.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits at once, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return playing && emitting; }
    bool IsPaused() const { return paused; }
    bool IsStopped() const { return !playing && !paused; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing || particles.Count() > 0; }
    int ParticleCount() const { return particles.Count(); }
    // Seconds into the current cycle.
    float GetTime() const { return time; }
    const std::vector<Particle>& Particles() const { return particles.Items(); }

    // Advances by dt seconds (LateUpdate calls it with the frame's scaled time).
    void Simulate(float dt);

    Bounds GetBounds() const override;
    RendererKind Kind() const override { return RendererKind::Particles; }
    void BuildGeometry(GeometryBuffer& out, const ViewInfo& view) const override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    template <typename F>
    void ForTree(bool withChildren, F&& f);
    void EmitOne();
    void RunBursts(float from, float to);
    Matrix4x4 ParticleToWorld() const;

    ParticleBuffer particles;
    RandomSource random{0x9a27c1e5ULL};
    float time = 0.0f;
    float delay = 0.0f;
    float emitDebt = 0.0f;
    bool playing = false;
    bool paused = false;
    bool emitting = false;
};

}  // namespace Engine
