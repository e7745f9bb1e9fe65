// The bursts shown where things are hit or explode: blood, sparks, explosions and muzzle
// flashes, their pooled copies and the explosion's sound.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "game/character/effects/BloodHitEffect.h"
#include "game/character/effects/BloodSFX.h"
#include "game/character/effects/ExplosionSFX.h"
#include "game/character/effects/GunSFX.h"
#include "game/character/effects/SparksHitEffect.h"
#include "game/character/effects/SparksSFX.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/core/sound/SoundManager.h"
#include "tests/game/character/CombatFixture.h"

using namespace Engine;

namespace {

using Game::Character::CharacterController::GunSFX;
using Game::Character::CharacterController::HitEffectType;
using Game::Character::Extras::BloodHitEffect;
using Game::Character::Extras::BloodSFX;
using Game::Character::Extras::ExplosionSFX;
using Game::Character::Extras::SparksHitEffect;
using Game::Character::Extras::SparksSFX;
using Game::GlobalComponent::PointSoundManager;
using Game::GlobalComponent::TypeOfSound;

// Minimum and maximum emission are both set to this, so a burst has an exact size; an effect with
// two emitters gives 12 particles.
constexpr int BurstSize = 6;

// Lets hits on one target, or direct calls to Emit, set off an effect, then looks in two places:
// the particles of the effect's own emitters and the copies taken from the pool. Most cases check
// that the burst came from the one and not from the other.
class HitEffectsTest : public Testing::CombatTest {
protected:
    // Quality settings and the sound manager are shared by the whole process, so they are reset
    // here as well as in TearDown, whatever an earlier test left behind.
    void SetUp() override {
        CombatTest::SetUp();
        QualitySettings::Reset();
        Game::Managers::SoundManager::DropInstance();
        // Drops that outlive the copy's time, and a spray spent in half a second.
        RegisterBurst("TestBlood", 6.0f);
        RegisterBurst("TestSpray", 0.3f);
        target = &Body("Target", Faction::Civilian, {0, 0, 10});
    }
    void TearDown() override {
        Game::Managers::SoundManager::DropInstance();
        QualitySettings::Reset();
    }

    // Registers a system that throws 12 drops at time 0 and nothing later. It is over when both
    // its duration and its drops have ended: with a lifetime of 0.3 that is the duration's 0.5 s,
    // with 6 it is the drops' 6 s.
    static void RegisterBurst(const char* name, float lifetime) {
        // The lifetime is captured by value because the builder may run after this function has
        // returned.
        Template::Register(name, [lifetime](SceneObject& root) {
            auto* burst = root.AddComponent<ParticleSystem>();
            burst->Main.Loop = false;
            burst->Main.Duration = 0.5f;
            burst->Main.StartLifetime = lifetime;
            burst->Emission.RateOverTime = 0.0f;
            burst->Emission.Bursts = {ParticleBurst{0.0f, 12.0f}};
        });
    }

    // An effect object with two emitters that fire only when told.
    template <typename T>
    T& Effect(const char* name) {
        SceneObject* o = SceneObject::Create(name);
        // The object is inactive while it is put together, so the effect comes alive with both
        // emitters already below it.
        o->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            SceneObject* child = SceneObject::Create("Emitter");
            child->GetTransform().SetParent(&o->GetTransform());
            auto* e = child->AddComponent<ParticleEmitter>();
            e->Emitting = false;
            e->MinEmission = e->MaxEmission = BurstSize;
            e->MinEnergy = e->MaxEnergy = 1.0f;
            // Emitters of every effect made in a test go into the same list, so EmittedNear counts
            // across effects.
            emitters.push_back(e);
        }
        T* effect = o->AddComponent<T>();
        o->SetActive(true);
        return *effect;
    }
    // Counts particles within 1 cm of a point, so it is meant to be read right after the burst,
    // before they travel.
    int EmittedNear(const Vector3& at) const {
        int n = 0;
        for (const ParticleEmitter* e : emitters)
            for (const Particle& p : e->Particles()) n += Vec3::Distance(p.position, at) < 0.01f;
        return n;
    }
    // Returns the pooled copies in use whose names begin with the template's name. It sees at most
    // 32 systems, so a result of 32 may stand for more.
    std::vector<SceneObject*> InUse(const char* templateName) const {
        std::array<ParticleSystem*, 32> items{};
        const int n = pool->GetItemInUse<ParticleSystem>(std::span(items));
        std::vector<SceneObject*> out;
        for (int i = 0; i < n; ++i)
            if (items[i]->GetSceneObject().Name().starts_with(templateName))
                out.push_back(&items[i]->GetSceneObject());
        return out;
    }
    // A hit of 1 damage without an owner, so the health lost equals the number of shots.
    void Shoot(const Vector3& at) {
        target->OnHit(DamageType::Bullet, nullptr, 1.0f, at, {0, 0, 1}, 0.0f);
    }

    HitEntity* target = nullptr;
    std::vector<ParticleEmitter*> emitters;
};

// The effect moves itself to the hit and fires both emitters there, 2 * 6 = 12 particles.
TEST_F(HitEffectsTest, BloodWithoutTemplatesBurstsFromItsEmittersAtTheHit) {
    BloodHitEffect& blood = Effect<BloodHitEffect>("Blood");
    EXPECT_EQ(blood.emmiters.size(), 2u);
    EXPECT_EQ(BloodHitEffect::Instance(), &blood);
    Shoot({1, 2, 9});
    EXPECT_EQ(blood.GetTransform().Position(), Vector3(1, 2, 9));
    EXPECT_EQ(EmittedNear({1, 2, 9}), 2 * BurstSize);
}

TEST_F(HitEffectsTest, BloodWithTemplatesShowsAPooledCopyForFiveSecondsAndNeverItsEmitters) {
    BloodHitEffect& blood = Effect<BloodHitEffect>("Blood");
    blood.BloodSFXPrefabs = {Template::Get("TestBlood")};
    Shoot({1, 2, 9});
    Seconds(2.0f);
    Shoot({-1, 2, 9});
    std::vector<SceneObject*> out = InUse("TestBlood");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->GetTransform().Position(), Vector3(1, 2, 9));
    EXPECT_EQ(out[1]->GetTransform().Position(), Vector3(-1, 2, 9));
    EXPECT_GT(out[1]->GetComponent<ParticleSystem>()->ParticleCount(), 0);
    EXPECT_EQ(EmittedNear({1, 2, 9}) + EmittedNear({-1, 2, 9}), 0);
    // The first copy is now 2 + 3.1 = 5.1 s old and back in the pool; the second is 3.1 s old and
    // still out. Two seconds later it has passed 5 s as well.
    Seconds(3.1f);
    EXPECT_EQ(InUse("TestBlood").size(), 1u) << "the first went back 5 s after its hit";
    Seconds(2.0f);
    EXPECT_TRUE(InUse("TestBlood").empty());
}

TEST_F(HitEffectsTest, AWarmFightSpawnsNothingPerHit) {
    BloodHitEffect& blood = Effect<BloodHitEffect>("Blood");
    blood.BloodSFXPrefabs = {Template::Get("TestBlood")};
    // The 30 hits take about three seconds, less than the five a copy stays out, so by the end 30
    // copies are out together. The second fight needs as many again and must find them in the
    // pool.
    auto fight = [&] {
        for (int i = 0; i < 30; ++i) {
            Shoot({0, 1, 9});
            world.RunFrames(6);  // ten hits a second
        }
    };
    fight();
    // The pool tops itself up in the background after the first fight; then it is warm.
    Seconds(60.0f);
    const int copies = pool->TotalItemsCount;
    fight();
    EXPECT_EQ(pool->TotalItemsCount, copies);
}

// Drowning hurts every fixed step, and every hurt shows blood.
TEST_F(HitEffectsTest, BloodAtEveryStepGoesBackAsEachSprayEndsAndThePoolNeverRunsDry) {
    BloodHitEffect& blood = Effect<BloodHitEffect>("Blood");
    blood.BloodSFXPrefabs = {Template::Get("TestSpray")};
    LogCapture log;
    // If copies stayed out for five seconds, nearly all 250 would be out together. Returned after
    // half a second, a tenth of that, there are roughly 25.
    for (int i = 0; i < 250; ++i) {  // five seconds
        Shoot({0, 1, 9});
        world.RunFrames(1);
    }
    EXPECT_LT(InUse("TestSpray").size(), 32u) << "each spray back half a second after its hit";
    EXPECT_EQ(log.Count("exceed maximum object count"), 0);
    Seconds(1.5f);
    EXPECT_TRUE(InUse("TestSpray").empty());
}

TEST_F(HitEffectsTest, APoolAtItsMaximumLeavesTheHitCompleteWithoutItsEffect) {
    BloodHitEffect& blood = Effect<BloodHitEffect>("Blood");
    blood.BloodSFXPrefabs = {Template::Get("TestBlood")};
    // The first hit puts the template into the pool, so there is a configuration to change on the
    // next line.
    Shoot({0, 1, 9});
    pool->GetConfig("TestBlood")->MaximumCount = 3;
    LogCapture log;
    for (int i = 0; i < 4; ++i) Shoot({0, 1, 9});
    // All five hits count, 100 - 5 = 95. With one copy already out, the next two hits get one each
    // and the last two go without, hence the two warnings.
    EXPECT_FLOAT_EQ(target->Health.Current, 95.0f);
    EXPECT_EQ(InUse("TestBlood").size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "exceed maximum object count 3"), 2)
        << "one warning for each hit that went without";
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(HitEffectsTest, CopiesOutGoBackWhenTheEffectIsSwitchedOff) {
    BloodHitEffect& blood = Effect<BloodHitEffect>("Blood");
    blood.BloodSFXPrefabs = {Template::Get("TestBlood")};
    Shoot({0, 1, 9});
    Shoot({1, 1, 9});
    ASSERT_EQ(InUse("TestBlood").size(), 2u);
    // The five seconds are not over, so it is switching off that sends both copies back.
    blood.GetSceneObject().SetActive(false);
    EXPECT_TRUE(InUse("TestBlood").empty());
}

// The entity's own HitEffect field selects the effect, not the kind of damage: this is the same
// bullet as in the blood cases.
TEST_F(HitEffectsTest, SparksBurstForEntitiesThatShowSparks) {
    SparksHitEffect& sparks = Effect<SparksHitEffect>("Sparks");
    target->HitEffect = HitEffectType::Sparks;
    Shoot({3, 1, 9});
    EXPECT_EQ(sparks.GetTransform().Position(), Vector3(3, 1, 9));
    EXPECT_EQ(EmittedNear({3, 1, 9}), 2 * BurstSize);
}

TEST_F(HitEffectsTest, WithoutTheEffectInTheSceneTheHitIsStillComplete) {
    // With only sparks present the target finds no blood effect. It must neither fail nor fall
    // back on the sparks, whose emitters stay at 0.
    Effect<SparksHitEffect>("Sparks");  // blood is what the target shows
    Shoot({3, 1, 9});
    EXPECT_FLOAT_EQ(target->Health.Current, 99.0f);
    EXPECT_EQ(EmittedNear({3, 1, 9}), 0);
}

TEST_F(HitEffectsTest, TheOlderTwinsBurstTheSameWay) {
    BloodSFX& blood = Effect<BloodSFX>("BloodSFX");
    blood.Emit({1, 0, 0});
    EXPECT_EQ(EmittedNear({1, 0, 0}), 2 * BurstSize);
    // From the moment a template is set, the pooled copy replaces the emitters, as with
    // BloodHitEffect.
    blood.BloodSFXPrefabs = {Template::Get("TestBlood")};
    blood.Emit({2, 0, 0});
    EXPECT_EQ(InUse("TestBlood").size(), 1u);
    EXPECT_EQ(EmittedNear({2, 0, 0}), 0);
    SparksSFX& sparks = Effect<SparksSFX>("SparksSFX");
    sparks.Emit({4, 0, 0});
    EXPECT_EQ(EmittedNear({4, 0, 0}), 2 * BurstSize);
}

TEST_F(HitEffectsTest, AMuzzleFlashFacesTheShot) {
    GunSFX& gun = Effect<GunSFX>("Muzzle");
    gun.Emit({0, 1, 0}, {1, 0, 0});
    // The second argument is a direction and not a point: forward has turned from the default z to
    // x.
    EXPECT_NEAR(gun.GetTransform().Forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(EmittedNear({0, 1, 0}), 2 * BurstSize);
}

// The explosion effect with the point sounds of a game scene.
class ExplosionTest : public HitEffectsTest {
protected:
    // The sound manager gets its template and its one clip before the explosion effect is made, so
    // the first Emit already finds a sound for its kind.
    void SetUp() override {
        HitEffectsTest::SetUp();
        world.AddSystem<AudioSystem>(true);
        Template::Register("TestPointSound", [](SceneObject& root) {
            // Pooled sources stay silent until they are told to play, so Playing reports just the
            // sounds that were asked for.
            root.AddComponent<AudioSource>()->PlayOnAwake = false;
        });
        Template::Register("TestExplosion", [](SceneObject& root) {
            root.AddComponent<ParticleSystem>()->Main.Loop = false;
        });
        auto* sounds = SceneObject::Create("Sounds")->AddComponent<PointSoundManager>();
        sounds->pointSound = Template::Get("TestPointSound");
        PointSoundManager::AudioClipConfig boom;
        boom.name = "Explosion";
        boom.type = TypeOfSound::Explosion;
        boom.clip = Clip("Boom");
        sounds->AudioClips = {boom};
        explosion = &Effect<ExplosionSFX>("Explosion");
    }
    // 8000 samples at 8000 a second make one second of sound.
    static AudioClipPtr Clip(const char* name) { return AudioClip::Create(name, 8000, 1, 8000); }
    // Names the clips of the pooled sources that are playing, for up to 8 sources. A source that
    // is out but silent is left out.
    std::vector<std::string> Playing() const {
        std::array<AudioSource*, 8> items{};
        const int n = pool->GetItemInUse<AudioSource>(std::span(items));
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            if (items[i]->IsPlaying()) names.push_back(items[i]->Clip()->Name());
        return names;
    }

    ExplosionSFX* explosion = nullptr;
};

TEST_F(ExplosionTest, WithoutACustomSoundTheExplosionKindPlays) {
    explosion->Emit({5, 0, 5}, nullptr);
    EXPECT_EQ(Playing(), std::vector<std::string>{"Boom"});
    EXPECT_EQ(EmittedNear({5, 0, 5}), 2 * BurstSize) << "no template: its own emitters";
    // No time passes between the two calls, so the one-second "Boom" is still playing beside the
    // custom clip. The clip given replaces the sound of its own explosion only.
    explosion->Emit({6, 0, 5}, nullptr, Clip("Crack"), 0.5f);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Boom", "Crack"}));
}

// The copies start 2 s apart. At 3.1 s the first has passed its three seconds while the second is
// 1.1 s old; at 5.1 s the second is 3.1 s old and gone too.
TEST_F(ExplosionTest, EachExplosionGetsItsOwnCopyForThreeSeconds) {
    SceneObject* prefab = Template::Get("TestExplosion");
    explosion->Emit({1, 0, 0}, prefab);
    Seconds(2.0f);
    explosion->Emit({2, 0, 0}, prefab);
    EXPECT_EQ(explosion->ExplosionPrefab.Get(), prefab);
    std::vector<SceneObject*> out = InUse("TestExplosion");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0], out[1]);
    EXPECT_EQ(EmittedNear({1, 0, 0}) + EmittedNear({2, 0, 0}), 0);
    Seconds(1.1f);
    EXPECT_EQ(InUse("TestExplosion").size(), 1u);
    Seconds(2.0f);
    EXPECT_TRUE(InUse("TestExplosion").empty());
    // A null template is stored like any other, so the earlier one isn't used again by mistake.
    explosion->Emit({3, 0, 0}, nullptr);
    EXPECT_EQ(explosion->ExplosionPrefab.Get(), nullptr) << "the last template, also none";
}

}  // namespace
