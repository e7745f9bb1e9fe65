// Humanoid bodies: the fixed step of 30 bodies on a street, half of them standing and half
// walking (physics, the bodies' own steps and their sensors), with and without the animation of
// their skeletons; and one body handed over to its ragdoll and back. A counting allocator checks
// that the steps allocate nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationWatch.h"
#include "bench/BodyStreet.h"
#include "content/Content.h"
#include "content/scenes/GameBodies.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/human/Human.h"
#include "game/character/player/PlayerManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/quests/GameEventManager.h"

using namespace Engine;
using BenchAllocations::AllocationWatch;
using Game::Character::CharacterController::Human;

namespace {

// Walks its body up and down a stretch of the street at walking pace.
class Stroll : public Component {
public:
    Ref<Rigidbody> Body;
    Ref<Animator> Legs;
    float Speed = 1.6f;
    float Reach = 8.0f;
    Vector3 Start{0.0f};

    void FixedUpdate() override {
        Rigidbody* body = Body.Get();
        if (!body) return;
        Transform& t = GetTransform();
        if (Vec3::Distance(t.Position(), Start) > Reach &&
            Vec3::Dot(t.Forward(), t.Position() - Start) > 0.0f)
            body->SetRotation(Quat::AngleAxis(180.0f, Vec3::Up) * t.Rotation());
        const Vector3 v = body->Velocity();
        const Vector3 ahead = t.Forward() * Speed;
        body->SetVelocity({ahead.x, v.y, ahead.z});
        if (Animator* legs = Legs.Get()) legs->SetFloat(ForwardId(), 0.5f);
    }

private:
    static int ForwardId() {
        static const int id = Animator::StringToHash("Forward");
        return id;
    }
};

struct Street {
    World world;
    std::vector<Human*> bodies;

    Street(int count, bool animated) {
        Debug::SetConsoleEnabled(false);
        Time::SetFixedDeltaTime(0.02f);
        Content::RegisterAll();
        world.AddSystem<PhysicsWorld>();
        if (animated) world.AddSystem<AnimationSystem>();
        BenchScenes::BodyStreet(200.0f);
        for (int i = 0; i < count; ++i) {
            const Vector3 at{static_cast<float>(i % 6) * 4.0f - 10.0f, 0.0f,
                             static_cast<float>(i / 6) * 6.0f};
            Human* h = Content::Scenes::BuildHumanoid("Body", at, 0.0f);
            if (i % 2 == 1) {
                auto* stroll = h->GetSceneObject().AddComponent<Stroll>();
                stroll->Body = h->MainRigidbody();
                stroll->Legs = h->GetComponent<Animator>();
                stroll->Start = at;
            }
            bodies.push_back(h);
        }
        // Settled on their feet, the pools and the physics warm.
        world.RunFrames(150, 0.02f);
    }
    // Every body stands on the street, and the walkers got somewhere.
    bool AsMeant() const {
        for (size_t i = 0; i < bodies.size(); ++i) {
            const Transform& t = bodies[i]->GetTransform();
            const Vector3 p = t.Position();
            const Vector3 start{static_cast<float>(i % 6) * 4.0f - 10.0f, 0.0f,
                                static_cast<float>(i / 6) * 6.0f};
            if (std::fabs(p.y) > 0.05f || Vec3::Angle(t.Up(), Vec3::Up) > 1.0f) return false;
            if (i % 2 == 1 && Vec3::Distance(p, start) < 1.0f) return false;
        }
        return true;
    }
};

void ThirtyBodies(benchmark::State& state, bool animated) {
    Street street(30, animated);
    if (!street.AsMeant()) state.SkipWithError("the bodies do not stand and walk");
    AllocationWatch watch(state);
    for (auto _ : state) street.world.RunFrames(1, 0.02f);
    watch.Report();
    state.counters["bodies"] = static_cast<double>(street.bodies.size());
}

// One frame holds exactly one fixed step: its cost is the step's.
void BM_ThirtyBodiesFixedStep(benchmark::State& state) {
    ThirtyBodies(state, false);
}
BENCHMARK(BM_ThirtyBodiesFixedStep)->Unit(benchmark::kMicrosecond);

// The same frame with the 30 skeletons animated as well.
void BM_ThirtyBodiesFrameWithAnimation(benchmark::State& state) {
    ThirtyBodies(state, true);
}
BENCHMARK(BM_ThirtyBodiesFrameWithAnimation)->Unit(benchmark::kMicrosecond);

// The hand-over of a standing body to the ragdoll and back, one of them timed; a frame after
// each lets the physics take in the change. With `withStep`, that frame is timed too: the
// physics rebuilds what changed at its next step, so the change's whole cost lies within.
void HandOver(benchmark::State& state, bool timeTheWayBack, bool withStep) {
    Street street(1, true);
    Human& h = *street.bodies.front();
    for (auto _ : state) {
        if (timeTheWayBack) state.PauseTiming();
        h.ReplaceOnRagdoll(true, false);
        if (!timeTheWayBack && !withStep) state.PauseTiming();
        street.world.RunFrames(1, 0.02f);
        if (!timeTheWayBack && withStep) state.PauseTiming();
        auto* wakeUper =
            h.GetCurrentRagdoll()->GetComponentInChildren<Game::Enemy::RagdollWakeUper>();
        if (timeTheWayBack) state.ResumeTiming();
        wakeUper->DeInitRagdoll(false, true, true);
        if (timeTheWayBack && !withStep) state.PauseTiming();
        street.world.RunFrames(1, 0.02f);
        if (!timeTheWayBack || !withStep) state.ResumeTiming();
    }
}

void BM_RagdollHandOver(benchmark::State& state) {
    HandOver(state, false, false);
}
BENCHMARK(BM_RagdollHandOver)->Unit(benchmark::kMicrosecond);

void BM_RagdollHandBack(benchmark::State& state) {
    HandOver(state, true, false);
}
BENCHMARK(BM_RagdollHandBack)->Unit(benchmark::kMicrosecond);

void BM_RagdollHandOverAndItsFrame(benchmark::State& state) {
    HandOver(state, false, true);
}
BENCHMARK(BM_RagdollHandOverAndItsFrame)->Unit(benchmark::kMicrosecond);

void BM_RagdollHandBackAndItsFrame(benchmark::State& state) {
    HandOver(state, true, true);
}
BENCHMARK(BM_RagdollHandBackAndItsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
