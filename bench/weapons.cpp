// A gun's shot once warm: the attack state, the scatter, the ray through the targeting service,
// the holder's damage to a body, the tracer particle and the muzzle effect; a pistol's single
// shot and a shotgun's eight pellets. A counting allocator checks that neither allocates.
#include <benchmark/benchmark.h>

#include "bench/AllocationWatch.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEmitter.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/TraceSFX.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponManager.h"
#include "game/core/pool/PoolManager.h"

using namespace Engine;
using BenchAllocations::AllocationWatch;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Weapons::RangedWeapon;

namespace {

// A gang member with a gun in hand facing a wall of a body 20 m away.
struct Range {
    // Built before the constructor body runs, since the objects the three pointers below refer to
    // are made there.
    World world;
    HitEntity* shooter = nullptr;
    HitEntity* body = nullptr;
    RangedWeapon* gun = nullptr;

    // Sets up the services first, then the body, the shooter and the gun. The two variants differ
    // only in the weapon type set near the end, so their timings compare like with like.
    explicit Range(bool shotgun) {
        Debug::SetConsoleEnabled(false);
        Time::SetFixedDeltaTime(0.02f);
        world.AddSystem<PhysicsWorld>();
        SceneObject::Create("Services")->AddComponent<PoolManager>();
        SceneObject::Create("Factions")
            ->AddComponent<Game::Character::CharacterController::FactionsManager>();
        auto* targets = SceneObject::Create("Targets")
                            ->AddComponent<Game::Character::CharacterController::TargetManager>();
        targets->ShootingLayerMask = LayerMask::All();
        SceneObject* effects = SceneObject::Create("Effects");
        auto* tracers = effects->AddComponent<Game::Weapons::TraceSFX>();
        auto* emitter = SceneObject::Create("GunTracer")->AddComponent<ParticleEmitter>();
        emitter->Emitting = false;
        // No frame runs between timed shots, so tracers get no time to fade; the cap bounds how
        // many can pile up.
        emitter->MaxParticles = 256;
        tracers->GunTracer = emitter;
        auto* manager =
            SceneObject::Create("WeaponManager")->AddComponent<Game::Weapons::WeaponManager>();
        manager->FlashLight = SceneObject::Create("Flash")->AddComponent<Light>();

        SceneObject* wall = SceneObject::Create("Body");
        wall->GetTransform().SetPosition({0, 1, 20});
        // The near face stands at z = 19.5 and reaches 4 to either side. A pellet two degrees off
        // drifts about 0.7 over that distance, so scatter cannot make it miss.
        wall->AddComponent<BoxCollider>()->SetSize({8, 8, 1});
        body = wall->AddComponent<HitEntity>();
        body->Faction = Faction::Gang;
        body->Health.Max = 1e6f;
        body->Initialization(true);

        SceneObject* thug = SceneObject::Create("Shooter");
        thug->GetTransform().SetPosition({0, 1, 0});
        shooter = thug->AddComponent<HitEntity>();
        shooter->Faction = Faction::Police;
        shooter->Initialization(true);
        SceneObject* g = SceneObject::Create("Gun");
        g->GetTransform().SetParent(&thug->GetTransform(), false);
        SceneObject::Create("Muzzle")->GetTransform().SetParent(&g->GetTransform(), false);
        gun = g->AddComponent<RangedWeapon>();
        gun->ScatterAngle = 2.0f;
        gun->TracerType = Game::Weapons::TraceSFX::TracerType::GunTracer;
        gun->AmmoCartridgeCapacity = 1000000;
        gun->AmmoOutOfCartridgeCount = 1000000;
        if (shotgun) gun->RangedWeaponType = Game::Weapons::RangedWeaponType::Shotgun;
        auto* weapons = thug->AddComponent<Game::Weapons::WeaponController>();
        // The gun goes into the weapon set before Initialization is called below, so the
        // controller has it by then.
        weapons->WeaponSet.Slots = {{Game::Weapons::WeaponSlotTypes::None, gun}};
        world.RunFrames(2, 0.02f);
        weapons->Initialization();
        world.RunFrames(1, 0.02f);
    }
    // Restores health, ammunition and the attack time before firing, so that each call meets the
    // same conditions however many came before.
    void Shot() {
        // The body stays standing through millions of shots.
        if (body->Health.Current < 1000.0f) body->Health.Current = body->Health.Max;
        // Nor does the gun ever need a reload.
        if (gun->ammoInCartridgeCount < 10) gun->ammoInCartridgeCount = gun->AmmoCartridgeCapacity;
        // Game time stands still while shots repeat without a frame. A last attack far in the past
        // keeps the delay between attacks from holding this one back.
        gun->lastAttackTime = -1000.0f;
        gun->Attack(shooter, Vec3::Forward);
    }
};

// Fires 50 shots to warm up, then one to prove that the body loses health, and only then times the
// rest.
void Shot(benchmark::State& state) {
    Range range(state.range(0) != 0);
    for (int i = 0; i < 50; ++i) range.Shot();
    const float before = range.body->Health.Current;
    range.Shot();
    // Without this check a gun that misses or refuses to fire would give a fine but meaningless
    // time. After the error the timed loop does not run its body.
    if (range.body->Health.Current >= before) state.SkipWithError("the shots hit nothing");
    // Starts after the warm-up and the proving shot, so their allocations stay out of the count.
    AllocationWatch watch(state);
    for (auto _ : state) range.Shot();
    watch.Report();
}
// Argument 0 keeps the gun's default type and 1 makes it a shotgun; results are listed as
// shotgun:0 and shotgun:1.
BENCHMARK(Shot)->Arg(0)->Arg(1)->ArgName("shotgun")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
