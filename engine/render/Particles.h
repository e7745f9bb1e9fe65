// The particle store shared by particle systems and emitters: spawning within the quality
// level's budget, motion, fading and the camera-facing quads they are drawn as.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace Engine {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float lifetime = 1.0f;
    float remaining = 1.0f;
    float startSize = 1.0f;
    float size = 1.0f;
    Color startColor = Color::White();
    Color color = Color::White();
    float rotation = 0.0f;  // degrees
};

// How colour and size change over a particle's life (start and end, linear).
struct ParticleFade {
    bool ColorEnabled = false;
    Color StartColor = Color::White();
    Color EndColor = Color::White();
    bool SizeEnabled = false;
    float StartSize = 1.0f;
    float EndSize = 1.0f;
};

class ParticleBuffer {
public:
    ParticleBuffer() = default;
    ~ParticleBuffer();
    ParticleBuffer(const ParticleBuffer&) = delete;
    ParticleBuffer& operator=(const ParticleBuffer&) = delete;

    // A new particle, or null when this store holds maxCount or every store together holds the
    // quality level's budget.
    Particle* Spawn(int maxCount);
    // Ages, moves and fades; dead particles go.
    void Simulate(float dt, const Vector3& gravity, const ParticleFade& fade);
    void Clear();
    int Count() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Items() const { return particles; }
    std::vector<Particle>& Items() { return particles; }

    // Quads facing the view; toWorld places local particles (identity for world-space ones).
    void BuildBillboards(GeometryBuffer& out, const ViewInfo& view, const Matrix4x4& toWorld,
                         float sizeScale) const;
    Bounds WorldBounds(const Matrix4x4& toWorld, float sizeScale) const;

    // Live particles in every store.
    static int LiveCount();

private:
    void Reserve(int maxCount);
    std::vector<Particle> particles;
};

// A value that is constant or random between two constants.
struct MinMaxCurve {
    float Min = 0.0f;
    float Max = 0.0f;
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : Min(constant), Max(constant) {}
    MinMaxCurve(float min, float max) : Min(min), Max(max) {}
    float Evaluate(RandomSource& random) const {
        return Min == Max ? Min : random.Range(std::min(Min, Max), std::max(Min, Max));
    }
};

struct MinMaxColor {
    Color Min = Color::White();
    Color Max = Color::White();
    MinMaxColor() = default;
    MinMaxColor(const Color& c) : Min(c), Max(c) {}
    MinMaxColor(const Color& a, const Color& b) : Min(a), Max(b) {}
    Color Evaluate(RandomSource& random) const {
        return Min == Max ? Min : Color::Lerp(Min, Max, random.Value());
    }
};

}  // namespace Engine
