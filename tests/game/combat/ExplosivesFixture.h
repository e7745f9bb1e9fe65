// The body scene with what blows up: a pooled explosion, rocket, homing rocket, area grenade and
// burning area, and targets that write down every hit they take.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/areas/DamageOverTimeArea.h"
#include "game/combat/explosions/Explosion.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/projectiles/EffectAreaProjectile.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "tests/game/character/BodyFixture.h"

namespace Testing {

// A target that takes no health and writes down each hit.
struct HitRecorder : Game::Character::CharacterController::HitEntity {
    // The members follow the order of OnHit's parameters, which the braces in OnHit rely on;
    // reorder both together.
    struct Hit {
        Game::Character::CharacterController::DamageType type;
        // Not owned: the initiator must live as long as the record is compared with it.
        HitEntity* owner;
        float damage;
        Engine::Vector3 position;
        Engine::Vector3 direction;
        float defenceReduction;
    };
    // In the order the hits arrived, so a test can look at the first and the second blast
    // separately.
    std::vector<Hit> hits;
    // The base is not called, so a recorder neither loses health nor dies, however strong the hit.
    // A test that needs a death has to use a plain HitEntity.
    void OnHit(Game::Character::CharacterController::DamageType type, HitEntity* owner,
               float damage, const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override {
        hits.push_back({type, owner, damage, hitPos, hitVector, defenceReduction});
    }
    // Zero when nothing has hit.
    float Total() const {
        float sum = 0.0f;
        for (const Hit& h : hits) sum += h.damage;
        return sum;
    }
};

// These names are the keys under which SetUp registers the templates and by which Take and the
// projectiles' builders look them up.
inline constexpr const char* TestExplosionTemplate = "TestExplosion";
inline constexpr const char* TestRocketTemplate = "TestRocket";
inline constexpr const char* TestHomingTemplate = "TestHoming";
inline constexpr const char* TestAreaTemplate = "TestBurningArea";
inline constexpr const char* TestGrenadeTemplate = "TestAreaGrenade";

// SetUp registers the templates; tests then take copies from the pool, set what they need on them
// and start them. Targets are placed directly and do not come from the pool.
class ExplosivesTest : public BodyTest {
protected:
    using Explosion = Game::Weapons::Explosion;
    using BallisticProjectile = Game::Weapons::BallisticProjectile;
    using HomingProjectile = Game::Weapons::HomingProjectile;
    using DamageOverTimeArea = Game::Weapons::DamageOverTimeArea;
    using EffectAreaProjectile = Game::Weapons::EffectAreaProjectile;
    static constexpr int ProjectileLayer = 20;

    void SetUp() override {
        BodyTest::SetUp();
        // Explosion and area come before the projectiles that refer to them, so their names can be
        // looked up whenever a builder runs.
        Engine::Template::Register(TestExplosionTemplate, [](Engine::SceneObject& root) {
            // Damage, range and force are left as the class has them. The test of the pooled copy
            // expects exactly those values back, so setting them here would change its numbers.
            auto* e = root.AddComponent<Explosion>();
            e->AffectedLayerMask = Engine::LayerMask::Of(BodyLayers::Character) |
                                   Engine::LayerMask::Of(BodyLayers::SmallDynamic) |
                                   Engine::LayerMask::Of(BodyLayers::BigDynamic) |
                                   Engine::LayerMask::Of(BodyLayers::Ragdoll);
            // Static walls alone shield. One character or vehicle standing in front of another
            // does not.
            e->ExplosionBlockerLayerMask = Engine::LayerMask::Of(BodyLayers::SimpleStatic);
        });
        Engine::Template::Register(TestRocketTemplate, [](Engine::SceneObject& root) {
            root.SetLayer(ProjectileLayer);
            root.AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
            root.AddComponent<Engine::Rigidbody>()->SetMass(1.0f);
            auto* p = root.AddComponent<BallisticProjectile>();
            p->ExplosionPrefab = Engine::Template::Get(TestExplosionTemplate);
            // The blast's 80 and the direct hit's 30 differ, so a recorded damage tells which of
            // the two it came from.
            p->ExplosionDamage = 80.0f;
            p->ExplosionRange = 4.0f;
            p->ExplosionForce = 500.0f;
            p->ProjectileDamage = 30.0f;
        });
        Engine::Template::Register(TestHomingTemplate, [](Engine::SceneObject& root) {
            root.SetLayer(ProjectileLayer);
            root.AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
            root.AddComponent<Engine::Rigidbody>()->SetMass(1.0f);
            auto* p = root.AddComponent<HomingProjectile>();
            p->ExplosionPrefab = Engine::Template::Get(TestExplosionTemplate);
            p->ExplosionDamage = 80.0f;
            p->ExplosionRange = 4.0f;
            p->ProjectileDamage = 30.0f;
            p->FirstPoint = {0.0f, 1.0f, 1.0f};
        });
        Engine::Template::Register(TestAreaTemplate, [](Engine::SceneObject& root) {
            // The area works through this trigger: its radius follows the area's, and it is
            // disabled when the effect ends.
            root.AddComponent<Engine::SphereCollider>();
            auto* area = root.AddComponent<DamageOverTimeArea>();
            // Growing from 1 to 3 at 1 per second takes two of these four seconds, so the area
            // spends the second half of its time at full size.
            area->EffectDuration = 4.0f;
            area->AffectedLayers = Engine::LayerMask::Of(BodyLayers::Character);
            area->DamagePerTic = 10.0f;
            area->MinRadius = 1.0f;
            area->MaxRadius = 3.0f;
            area->GrowPerSecond = 1.0f;
        });
        Engine::Template::Register(TestGrenadeTemplate, [](Engine::SceneObject& root) {
            root.SetLayer(ProjectileLayer);
            root.AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
            root.AddComponent<Engine::Rigidbody>()->SetMass(1.0f);
            auto* p = root.AddComponent<EffectAreaProjectile>();
            p->ExplosionPrefab = Engine::Template::Get(TestExplosionTemplate);
            // The grenade needs both prefabs: the explosion for the moment it lands and the area
            // for what stays behind.
            p->AreaEffectPrefab = Engine::Template::Get(TestAreaTemplate);
            p->ExplosionDamage = 20.0f;
            p->ExplosionRange = 2.0f;
        });
    }

    // A recording target: a box of the size centred at the position, static unless given a mass.
    HitRecorder& Target(const std::string& name, const Engine::Vector3& at,
                        const Engine::Vector3& size = {1, 1, 1}, float mass = 0.0f) {
        Engine::SceneObject* o = Box(name, at, size, BodyLayers::Character);
        // No mass means no Rigidbody at all, so a caller who needs the body has to pass a mass
        // above zero.
        if (mass > 0.0f) {
            auto* body = o->AddComponent<Engine::Rigidbody>();
            body->SetMass(mass);
            // The target stays at the height it was placed at, which keeps its distance to a blast
            // as written in the test.
            body->SetUseGravity(false);
        }
        auto* target = o->AddComponent<HitRecorder>();
        // Called here because the target is built by hand, so that tests get it ready to be hit.
        target->Initialization(true);
        return *target;
    }

    Explosion& TakeExplosion(const Engine::Vector3& at) {
        return Take<Explosion>(TestExplosionTemplate, at);
    }
    // The name must be registered and its root must carry a T, as in
    // Take<DamageOverTimeArea>(TestAreaTemplate, at); the result is dereferenced unchecked. The
    // copy still belongs to the pool: once it has gone back, the same object may come out again
    // for another user.
    template <typename T>
    T& Take(const char* name, const Engine::Vector3& at,
            const Engine::Quaternion& rotation = Engine::Quat::Identity) {
        return *pool->GetFromPool(*Engine::Template::Get(name), at, rotation)->GetComponent<T>();
    }
    // The pool switches off what it takes back, so an active object is one still in use. This may
    // be asked of a returned copy too, since it is not destroyed.
    static bool Out(const Engine::Component& c) { return c.GetSceneObject().ActiveSelf(); }
};

}  // namespace Testing
