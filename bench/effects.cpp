// A frame with 50 live visual effects taken from the pool: combo bursts playing their
// particles, fading smoke and objects switched on for a time, stepped as the game steps them
// once the pool is warm. A counting allocator checks that the frame allocates nothing.
#include <benchmark/benchmark.h>

#include "bench/AllocationWatch.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/effects/BaseComboVFX.h"
#include "game/combat/effects/BaseGameObjectsVFX.h"
#include "game/combat/effects/particles/FadeOutParticles.h"
#include "game/combat/effects/particles/TurnOffIn10sec.h"
#include "game/core/pool/PoolManager.h"

using namespace Engine;
using BenchAllocations::AllocationWatch;

namespace {

struct Effects {
    World world;
    PoolManager* pool = nullptr;

    explicit Effects(int count) {
        Debug::SetConsoleEnabled(false);
        Time::SetFixedDeltaTime(0.02f);
        pool = SceneObject::Create("Services")->AddComponent<PoolManager>();
        Template::Register("BenchComboBurst", [](SceneObject& root) {
            auto* loop = root.AddComponent<ParticleSystem>();
            loop->Main.MaxParticles = 64;
            loop->Emission.RateOverTime = 40.0f;
            loop->Main.StartLifetime = 0.8f;
            auto* fx = root.AddComponent<BaseComboVFX>();
            fx->ParticleEffects = {loop};
            fx->OneshotParticles = {loop};
            // Long enough that none stops while measured.
            fx->EffectDuration = 0.0f;
        });
        Template::Register("BenchSmoke", [](SceneObject& root) {
            auto* e = root.AddComponent<ParticleEmitter>();
            e->MinEmission = e->MaxEmission = 30.0f;
            e->MinEnergy = e->MaxEnergy = 1.0f;
            e->MaxParticles = 64;
            root.AddComponent<Game::Particles::FadeOutParticles>()->DelayBeforeFade = 1e6f;
            root.AddComponent<TurnOffIn10sec>()->timeDelay = 1e6f;
        });
        Template::Register("BenchAura", [](SceneObject& root) {
            SceneObject* shown = SceneObject::Create("Shown");
            shown->GetTransform().SetParent(&root.GetTransform(), false);
            auto* fx = root.AddComponent<BaseGameObjectsVFX>();
            fx->GameObjects = {shown};
            fx->EffectDuration = 0.0f;
        });
        const char* kinds[] = {"BenchComboBurst", "BenchSmoke", "BenchAura"};
        for (int i = 0; i < count; ++i) {
            SceneObject* o = pool->GetFromPool(*Template::Get(kinds[i % 3]),
                                               {static_cast<float>(i), 0.0f, 0.0f}, Quat::Identity);
            if (auto* fx = o->GetComponent<BaseFX>()) fx->StartEffect();
        }
        // Warm: the particle buffers reach their steady size and the pool has made the spare
        // copies it keeps ready.
        world.RunFrames(60 * 120, 1.0f / 60.0f);
    }
};

void BM_FrameWithFiftyLiveEffects(benchmark::State& state) {
    Effects effects(50);
    AllocationWatch watch(state);
    for (auto _ : state) effects.world.RunFrames(1, 1.0f / 60.0f);
    watch.Report();
}
BENCHMARK(BM_FrameWithFiftyLiveEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
