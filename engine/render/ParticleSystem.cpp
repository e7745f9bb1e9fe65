/*
 * Runs a timed particle effect: a start delay, then cycles of Duration seconds with a steady rate
 * and bursts, looping or ending after one. Play, Stop and Pause only switch state, apart from
 * bursts at time 0; Simulate moves the clock, emits through EmitOne and advances the particles.
 * Playing and emitting are separate, so a one-shot system keeps playing until its last particle is
 * gone.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Engine {

// Applies f to this system first, then to the others found below it. The scratch list is shared
// per thread, so f must not call ForTree with children itself: that would clear the list being
// walked.
template <typename F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    thread_local std::vector<ParticleSystem*> found;
    found.clear();
    GetSceneObject().GetComponentsInChildren(found, true);
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i] != this) f(*found[i]);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        // Resuming keeps the clock, the remaining delay and the emission remainder; only a fresh
        // start resets them.
        if (ps.paused) {
            ps.paused = false;
            ps.playing = true;
            return;
        }
        if (ps.playing) return;
        ps.playing = true;
        ps.emitting = true;
        ps.time = 0.0f;
        ps.emitDebt = 0.0f;
        ps.delay = ps.Main.StartDelay.Evaluate(ps.random);
        // A burst at time 0 fires right away.
        if (ps.delay <= 0.0f) ps.RunBursts(-1.0f, 0.0f);
    });
}

// Without clearing, living particles go on ageing, since Simulate holds them back only while
// paused. Stopping a paused system therefore sets them moving again.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& ps) {
        ps.playing = false;
        ps.paused = false;
        ps.emitting = false;
        ps.time = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles.Clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        if (!ps.playing) return;
        ps.playing = false;
        ps.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) { ps.particles.Clear(); });
}

// Works whether or not the system is playing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Particle* p = particles.Spawn(Main.MaxParticles);
    if (!p) return;
    Vector3 position{0.0f};
    Vector3 direction = Vec3::Forward;
    if (Shape.Enabled) {
        switch (Shape.Shape) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                Vector3 d;
                // Draws points from a cube until one falls inside the unit ball, which fills the
                // ball evenly. Points almost at the centre are redrawn because they give no usable
                // direction.
                do {
                    d = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                         random.Range(-1.0f, 1.0f)};
                } while (Vec3::SqrMagnitude(d) > 1.0f || Vec3::SqrMagnitude(d) < 1e-6f);
                if (Shape.Shape == ParticleSystemShapeType::Hemisphere) d.z = std::fabs(d.z);
                position = d * Shape.Radius;
                direction = Vec3::Normalize(d);
                break;
            }
            case ParticleSystemShapeType::Cone: {
                float a = random.Range(0.0f, 2.0f * Mathf::PI);
                // The square root spreads points evenly over the disc: a draw of 0.25 gives radius
                // 0.5, and that inner circle holds a quarter of the area.
                float r = std::sqrt(random.Value());
                Vector2 disc{std::cos(a) * r, std::sin(a) * r};
                position = {disc.x * Shape.Radius, disc.y * Shape.Radius, 0.0f};
                // The tangent grows without limit towards 90 degrees, hence the clamp. Particles
                // from the centre go straight ahead and those at the rim lean by the full angle.
                float spread = std::tan(Mathf::Clamp(Shape.Angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                direction = Vec3::Normalize({disc.x * spread, disc.y * spread, 1.0f});
                break;
            }
            case ParticleSystemShapeType::Box:
                position = {random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f),
                            random.Range(-0.5f, 0.5f)};
                break;
        }
        position *= Shape.Scale;
    }
    p->position = position;
    p->velocity = direction * Main.StartSpeed.Evaluate(random);
    if (Main.SimulationSpace == ParticleSystemSimulationSpace::World) {
        // World particles keep where they were born; the system's placement is baked in.
        const Transform& t = GetTransform();
        p->position = t.TransformPoint(position);
        p->velocity = t.TransformDirection(p->velocity);
    }
    p->lifetime = std::max(1e-3f, Main.StartLifetime.Evaluate(random));
    p->remaining = p->lifetime;
    p->startSize = p->size = Main.StartSize.Evaluate(random);
    p->startColor = p->color = Main.StartColor.Evaluate(random);
    p->rotation = Main.StartRotation.Evaluate(random);
}

// Fires bursts due after from and up to and including to, so one on the border of two steps fires
// once. Callers pass -1 to include time 0. Probability is rolled for each cycle that is due: time
// 0, three cycles and interval 0.5 give chances at 0, 0.5 and 1.
void ParticleSystem::RunBursts(float from, float to) {
    if (!Emission.Enabled) return;
    for (const ParticleBurst& b : Emission.Bursts) {
        int cycles = std::max(1, b.Cycles);
        for (int c = 0; c < cycles; ++c) {
            float at = b.Time + static_cast<float>(c) * std::max(1e-4f, b.RepeatInterval);
            if (at > from && at <= to && random.Value() <= b.Probability)
                Emit(Mathf::RoundToInt(b.Count.Evaluate(random)));
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (paused || dt <= 0.0f) return;
    if (playing && emitting) {
        float step = dt;
        if (delay > 0.0f) {
            // Only the part of the step left after the delay emits: a delay of 0.1 in a step of
            // 0.25 leaves 0.15.
            float used = std::min(delay, step);
            delay -= used;
            step -= used;
            if (delay <= 0.0f) RunBursts(-1.0f, 0.0f);
        }
        // One pass per cycle the step reaches into.
        while (step > 0.0f && emitting) {
            // Stops at the end of the cycle: with Duration 5, time 4.9 and step 0.3, this pass
            // takes 0.1 and the next starts at 0 with 0.2.
            float part = Main.Duration > 0.0f ? std::min(step, Main.Duration - time) : step;
            if (Emission.Enabled && Main.Duration > 0.0f) {
                emitDebt += Emission.RateOverTime.Evaluate(random) * part;
                int n = static_cast<int>(emitDebt);
                emitDebt -= static_cast<float>(n);
                Emit(n);
            }
            float before = time;
            time += part;
            step -= part;
            RunBursts(before, time);
            // The tolerance absorbs rounding in the summed time, which could otherwise end just
            // short of Duration.
            if (time >= Main.Duration - 1e-6f) {
                if (Main.Loop && Main.Duration > 0.0f) {
                    time = 0.0f;
                    RunBursts(-1.0f, 0.0f);
                } else {
                    // A Duration of zero ends here too, even with Loop set.
                    time = Main.Duration;
                    emitting = false;
                }
            }
        }
    }
    particles.Simulate(dt, Vector3(0.0f, -9.81f, 0.0f) * Main.GravityModifier, OverLifetime);
    // A finished one-shot system stops once its last particle died.
    if (playing && !emitting && particles.Count() == 0) playing = false;
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::DeltaTime() * Main.SimulationSpeed);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (Main.PlayOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

Matrix4x4 ParticleSystem::ParticleToWorld() const {
    // World particles already hold world coordinates; applying the transform would place them
    // twice.
    if (Main.SimulationSpace == ParticleSystemSimulationSpace::World) return Matrix4x4(1.0f);
    return GetTransform().LocalToWorldMatrix();
}

Bounds ParticleSystem::GetBounds() const {
    return particles.WorldBounds(ParticleToWorld(), 1.0f);
}

void ParticleSystem::BuildGeometry(GeometryBuffer& out, const ViewInfo& view) const {
    particles.BuildBillboards(out, view, ParticleToWorld(), 1.0f);
}

}  // namespace Engine
