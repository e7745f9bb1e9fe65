/*
 * Keeps the particles of one store from birth to drawn quads. Spawn hands out a slot, Simulate
 * ages, moves and fades it until it dies, and BuildBillboards and WorldBounds read the result
 * without changing it. Stores share one live count that Spawn checks against the current quality
 * level, so a crowded store leaves less room for the others.
 */
#include "engine/render/Particles.h"

#include <algorithm>

#include "engine/render/QualitySettings.h"

namespace Engine {

namespace {
// Sum of Count() over the stores. Adding or erasing elements through Items() would put it out of
// step.
int liveParticles = 0;
}

int ParticleBuffer::LiveCount() {
    return liveParticles;
}

ParticleBuffer::~ParticleBuffer() {
    Clear();
}

void ParticleBuffer::Reserve(int maxCount) {
    // Stores grow to their cap once and are reused from then on.
    size_t want = static_cast<size_t>(std::max(0, maxCount));
    if (particles.capacity() < want) particles.reserve(std::min<size_t>(want, 100000));
}

// The pointer goes into the vector, so fill the particle in before the next Spawn, Simulate or
// Clear. With a budget of 300 and 200 alive elsewhere, this store gets 100 even if maxCount is
// 1000.
Particle* ParticleBuffer::Spawn(int maxCount) {
    if (Count() >= maxCount) return nullptr;
    if (liveParticles >= QualitySettings::Current().ParticleBudget) return nullptr;
    Reserve(maxCount);
    ++liveParticles;
    return &particles.emplace_back();
}

void ParticleBuffer::Clear() {
    // Must come before the vector is emptied, since Count() reads its size.
    liveParticles -= Count();
    particles.clear();
}

void ParticleBuffer::Simulate(float dt, const Vector3& gravity, const ParticleFade& fade) {
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.remaining -= dt;
        if (p.remaining <= 0.0f) {
            // The last particle takes the dead one's place and i stays put, so the moved one still
            // gets its step. Order is not kept.
            p = particles.back();
            particles.pop_back();
            --liveParticles;
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // With lifetime 5 and remaining 4, age is 0.2. A zero lifetime counts as fully aged, which
        // avoids dividing by zero.
        float age = p.lifetime > 0.0f ? 1.0f - p.remaining / p.lifetime : 1.0f;
        p.color = p.startColor;
        if (fade.ColorEnabled) {
            Color f = Color::Lerp(fade.StartColor, fade.EndColor, age);
            p.color = {p.startColor.r * f.r, p.startColor.g * f.g, p.startColor.b * f.b,
                       p.startColor.a * f.a};
        }
        p.size =
            p.startSize *
            (fade.SizeEnabled ? Mathf::LerpUnclamped(fade.StartSize, fade.EndSize, age) : 1.0f);
        ++i;
    }
}

void ParticleBuffer::BuildBillboards(GeometryBuffer& out, const ViewInfo& view,
                                     const Matrix4x4& toWorld, float sizeScale) const {
    Vector3 normal = -view.forward;
    for (const Particle& p : particles) {
        // The matrix moves the centre alone, so the quad's size follows sizeScale and not a scale
        // held in toWorld.
        Vector3 c = Vector3(toWorld * Vector4(p.position, 1.0f));
        float h = 0.5f * p.size * sizeScale;
        float r = p.rotation * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        // Both axes turn together within the view plane: at 90 degrees right becomes view.up and
        // up becomes -view.right.
        Vector3 right = (view.right * cs + view.up * sn) * h;
        Vector3 up = (view.up * cs - view.right * sn) * h;
        out.AddRect(c - right - up, right * 2.0f, up * 2.0f, {0, 0, 1, 1}, PackColor(p.color),
                    normal);
    }
}

Bounds ParticleBuffer::WorldBounds(const Matrix4x4& toWorld, float sizeScale) const {
    Vector3 origin = Vector3(toWorld * Vector4(0, 0, 0, 1));
    // An empty store gives a zero-size box at the transform's origin, and particles[0] below is
    // then never read.
    if (particles.empty()) return Bounds(origin, Vector3(0.0f));
    // Corners gathered first and made a box once: a box re-centred at every point rounds
    // itself off the outermost ones.
    const bool world = toWorld == Matrix4x4(1.0f);
    const auto place = [&](const Vector3& p) {
        return world ? p : Vector3(toWorld * Vector4(p, 1.0f));
    };
    Vector3 lo = place(particles[0].position), hi = lo;
    float biggest = 0.0f;
    for (const Particle& p : particles) {
        const Vector3 w = place(p.position);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
        biggest = std::max(biggest, p.size);
    }
    Bounds b = BoxBetween(lo, hi);
    b.extents += Vector3(0.5f * biggest * sizeScale);
    return b;
}

}  // namespace Engine
