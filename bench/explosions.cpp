// An explosion over a crowd: 30 bodies within its range, each hurt or pushed, taken from the
// pool and back within the call, once the pool is warm. A counting allocator checks that the
// run allocates nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationWatch.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/damage/HitEntity.h"
#include "game/combat/explosions/Explosion.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/RagdollMark.h"

using namespace Engine;
using BenchAllocations::AllocationWatch;
using Game::Character::CharacterController::HitEntity;

namespace {

// A target that only counts its hits, so that the damage rule's own work is not measured.
struct Counting : HitEntity {
    int hits = 0;
    void OnHit(Game::Character::CharacterController::DamageType, HitEntity*, float, const Vector3&,
               const Vector3&, float) override {
        ++hits;
    }
};

struct Crowd {
    World world;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    PoolManager* pool = nullptr;
    SceneObject* prefab = nullptr;

    explicit Crowd(int count) {
        Debug::SetConsoleEnabled(false);
        Time::SetFixedDeltaTime(0.02f);
        pool = SceneObject::Create("Services")->AddComponent<PoolManager>();
        Template::Register("BenchExplosion", [](SceneObject& root) {
            auto* e = root.AddComponent<Game::Weapons::Explosion>();
            e->AffectedLayerMask = LayerMask::Of(15) | LayerMask::Of(16);
            e->ExplosionBlockerLayerMask = LayerMask::Of(9);
        });
        prefab = Template::Get("BenchExplosion");
        // Half entities, half loose ragdoll limbs that are pushed, in a ring 2 to 8 m out.
        for (int i = 0; i < count; ++i) {
            const float a = static_cast<float>(i) * 0.7f;
            const float r = 2.0f + static_cast<float>(i % 7);
            SceneObject* o = SceneObject::Create("Body");
            o->SetLayer(i % 2 == 0 ? 15 : 16);
            o->GetTransform().SetPosition({r * std::cos(a), 0.5f, r * std::sin(a)});
            o->AddComponent<BoxCollider>();
            if (i % 2 == 0) {
                o->AddComponent<Counting>();
            } else {
                o->AddComponent<Game::Enemy::RagdollMark>();
                auto* body = o->AddComponent<Rigidbody>();
                body->SetMass(20.0f);
                body->SetUseGravity(false);
            }
        }
        world.RunFrames(2, 0.02f);
        Blast();
    }
    void Blast() {
        SceneObject* o = pool->GetFromPool(*prefab, {0.0f, 0.5f, 0.0f}, Quat::Identity);
        o->GetComponent<Game::Weapons::Explosion>()->Init(nullptr);
    }
};

void BM_ExplosionOverThirtyBodies(benchmark::State& state) {
    Crowd crowd(30);
    AllocationWatch watch(state);
    for (auto _ : state) {
        crowd.Blast();
        // A frame between blasts, as in play: the world settles what the pool switched on.
        watch.Pause();
        crowd.world.RunFrames(1, 0.02f);
        watch.Resume();
    }
    watch.Report();
}
BENCHMARK(BM_ExplosionOverThirtyBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
