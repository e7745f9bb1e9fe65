/*
 * Plays point sounds through a PointSoundManager and checks the pooled sources that result: their
 * clip, volume, position and time in use. SetUp registers a flat and a 3D sound template and
 * creates the pool; Player then wakes a manager with its settings, and Playing lists the sources
 * currently taken from the pool. Sounds stay in that list until their clip length has run out or
 * they are returned by hand, so tests that play several sounds depend on when time runs. The last
 * test reaches the manager through animator state behaviours instead of direct calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/core/flow/GameplayUtils.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/PlaySoundOnAnimation.h"
#include "game/core/sound/PlaySoundTypeOnAnimation.h"
#include "game/core/sound/PointSoundManager.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Engine;
using Game::GlobalComponent::PointSoundManager;
using Game::GlobalComponent::TypeOfSound;

namespace {

AudioClipPtr Clip(const char* name, float seconds) {
    // At 1000 samples per second the sample count equals the length in milliseconds: 0.3 s becomes
    // 300 samples. Fractions are cut off.
    return AudioClip::Create(name, static_cast<int>(seconds * 1000.0f), 1, 1000);
}

class PointSoundManagerTest : public Testing::SoundWorldTest {
protected:
    void SetUp() override {
        SoundWorldTest::SetUp();
        world.AddSystem<AudioSystem>(true);
        Template::Register("TestPointSound", [](SceneObject& root) {
            root.AddComponent<AudioSource>()->PlayOnAwake = false;
        });
        // Differs from the flat template in SpatialBlend, which lets a test tell which template a
        // playing sound came from.
        Template::Register("TestPointSound3D", [](SceneObject& root) {
            auto* s = root.AddComponent<AudioSource>();
            s->PlayOnAwake = false;
            s->SpatialBlend = 1.0f;
        });
        SceneObject::Create("Pool")->AddComponent<PoolManager>();
    }

    // A player woken with its settings, as the scene builds it.
    PointSoundManager& Player(float volume, std::vector<PointSoundManager::AudioClipConfig> clips) {
        SceneObject* o = SceneObject::Create("PointSounds");
        // Kept inactive until the fields are filled, because the manager works out its current
        // volume and clip lookup from them; activating it earlier would wake it with defaults.
        o->SetActive(false);
        auto* p = o->AddComponent<PointSoundManager>();
        p->pointSound = Template::Get("TestPointSound");
        p->SamplePointSound3D = Template::Get("TestPointSound3D");
        p->Volume = volume;
        p->AudioClips = std::move(clips);
        o->SetActive(true);
        return *p;
    }
    static PointSoundManager::AudioClipConfig Entry(const std::string& name, TypeOfSound type,
                                                    AudioClipPtr clip, float volume = 1.0f) {
        PointSoundManager::AudioClipConfig c;
        c.name = name;
        c.type = type;
        c.clip = std::move(clip);
        c.volume = volume;
        return c;
    }
    // The sources of the pooled sound objects now playing.
    std::vector<AudioSource*> Playing() {
        // Reports at most 16 sources, so a test must not hold more in use. Tests also rely on the
        // order: the newest sound is at the back.
        std::array<AudioSource*, 16> items{};
        const int n = PoolManager::Instance().GetItemInUse<AudioSource>(std::span(items));
        return {items.begin(), items.begin() + n};
    }
};

TEST_F(PointSoundManagerTest, WithoutAPlayerTheErrorIsLoggedAndNothingPlays) {
    EXPECT_EQ(PointSoundManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "PointSoundManager is no initialized"), 1);
}

TEST_F(PointSoundManagerTest, UnknownKindsAndNamesAreLoggedAndPlayNothing) {
    AudioClipPtr boom = Clip("boom", 1.0f);
    // Boom is a valid entry, so the lookup of "boom" can fail on letter case alone. Silent has a
    // name but no clip and is reported like an unknown name.
    PointSoundManager& p = Player(1.0f, {Entry("Boom", TypeOfSound::Explosion, boom),
                                         Entry("Silent", TypeOfSound::Klaxon, nullptr)});
    struct Case {
        const char* what;
        // Stored as a callable so that it runs after the log is cleared, and the single error
        // counted belongs to its own case.
        std::function<void()> play;
        const char* error;
    };
    const Case cases[] = {
        {"a kind nobody configured", [&] { p.PlaySoundAtPoint(Vec3::Zero, TypeOfSound::Fail); },
         "Wrong type"},
        {"a name nobody configured", [&] { p.PlaySoundAtPoint(Vec3::Zero, "QwestFailed"); },
         "Wrong sound name"},
        {"a name is case-sensitive", [&] { p.PlaySoundAtPoint(Vec3::Zero, "boom"); },
         "Wrong sound name"},
        {"a named entry without a clip", [&] { p.PlaySoundAtPoint(Vec3::Zero, "Silent"); },
         "Wrong sound name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        c.play();
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1);
        EXPECT_TRUE(Playing().empty());
    }
    // A missing clip in the other forms: silence, and no line.
    log.Clear();
    p.PlaySoundAtPoint(Vec3::Zero, AudioClipPtr(), 1.0f);
    p.PlayCustomClipAtPoint(Vec3::Zero, nullptr);
    p.Play3DSoundOnPoint(Vec3::Zero, nullptr);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(PointSoundManagerTest, TheLastEntryOfANameWinsAndAKindPicksOnlyItsOwnClips) {
    AudioClipPtr first = Clip("first", 1.0f), second = Clip("second", 1.0f);
    AudioClipPtr kickA = Clip("kickA", 1.0f), kickB = Clip("kickB", 1.0f);
    PointSoundManager& p = Player(1.0f, {Entry("Hit", TypeOfSound::hit, first, 0.5f),
                                         Entry("KickA", TypeOfSound::KickCar, kickA),
                                         Entry("Hit", TypeOfSound::hit, second, 0.25f),
                                         Entry("KickB", TypeOfSound::KickCar, kickB)});
    p.PlaySoundAtPoint({1, 2, 3}, "Hit");
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing()[0]->Clip(), second);
    // The volume comes from the later entry along with its clip: 1.0 * 0.25, not the 0.5 of the
    // first Hit.
    EXPECT_FLOAT_EQ(Playing()[0]->Volume, 0.25f);
    EXPECT_EQ(Playing()[0]->GetTransform().Position(), (Vector3{1, 2, 3}));

    // A fixed seed makes the random picks repeatable, so the check that both clips turn up gives
    // the same result on each run.
    Random::InitState(3);
    int seenA = 0, seenB = 0;
    for (int i = 0; i < 40; ++i) {
        p.PlaySoundAtPoint(Vec3::Zero, TypeOfSound::KickCar);
        const AudioClipPtr& played = Playing().back()->Clip();
        seenA += played == kickA;
        seenB += played == kickB;
        // Returned by hand because no time runs here, and 40 sounds would overflow the 16 that
        // Playing can report. The clip is compared first, while the source is still in use. The
        // earlier Hit sound stays at the front and does not disturb back().
        PoolManager::Instance().ReturnToPool(Playing().back());
    }
    EXPECT_EQ(seenA + seenB, 40) << "only clips of the kind";
    EXPECT_GT(seenA, 0);
    EXPECT_GT(seenB, 0);
}

// The level follows the in-game list: the pause plays point sounds at 0.
TEST_F(PointSoundManagerTest, PointSoundsPlayAtVolumeTimesTheInGameLevel) {
    Sounds().SetSoundValue(0.8f);
    // No time runs in this test, so its sounds stay in use: four cases of three sounds make 12,
    // within the 16 that Playing can list.
    AudioClipPtr clip = Clip("c", 5.0f);
    PointSoundManager& p = Player(0.5f, {Entry("C", TypeOfSound::Explosion, clip, 0.5f)});
    // Already 0.5 * 0.8 = 0.4 on waking, so a level set before the manager exists is picked up.
    EXPECT_FLOAT_EQ(p.currentVolume, 0.4f);
    struct Case {
        const char* what;
        std::function<void()> state;
        float level;
    };
    // The cases build on each other and must stay in order: resuming undoes the pause, and the
    // last case changes the level while the game runs, giving 0.5 * 0.2 = 0.1.
    const Case cases[] = {
        {"running", [] {}, 0.4f},
        {"paused", [] { GameplayUtils::PauseGame(); }, 0.0f},
        {"resumed", [] { GameplayUtils::ResumeGame(); }, 0.4f},
        {"effects lowered", [&] { Sounds().SetSoundValue(0.2f); }, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.state();
        p.PlaySoundAtPoint(Vec3::Zero, TypeOfSound::Explosion);
        // The three forms differ in the last factor. At level 0.4 the configured entry gives 0.4 *
        // 0.5 = 0.2, the custom clip 0.4, and the explicit volume 0.4 * 2 = 0.8.
        EXPECT_FLOAT_EQ(Playing().back()->Volume, c.level * 0.5f);
        p.PlayCustomClipAtPoint(Vec3::Zero, clip);
        EXPECT_FLOAT_EQ(Playing().back()->Volume, c.level);
        p.PlaySoundAtPoint(Vec3::Zero, clip, 2.0f);
        EXPECT_FLOAT_EQ(Playing().back()->Volume, c.level * 2.0f);
    }
}

TEST_F(PointSoundManagerTest, SoundObjectsGoBackToThePoolAfterTheClipsLength) {
    PointSoundManager& p = Player(1.0f, {});
    p.Play3DSoundOnPoint({4, 0, 0}, Clip("short", 0.3f));
    p.PlayCustomClipAtPoint(Vec3::Zero, Clip("long", 1.0f));
    ASSERT_EQ(Playing().size(), 2u);
    EXPECT_FLOAT_EQ(Playing()[0]->SpatialBlend, 1.0f) << "through the 3D template";
    EXPECT_TRUE(Playing()[0]->IsPlaying());
    // Kept now, because Playing no longer lists the object once it is back in the pool.
    SceneObject* shortSound = &Playing()[0]->GetSceneObject();
    world.RunSeconds(0.25f, 0.02f);
    EXPECT_EQ(Playing().size(), 2u);
    // Total time is now about 0.35 s, past the short clip's 0.3 s but well before the long one's
    // 1.0 s. The later 0.7 s brings it to about 1.05 s and ends that one too.
    world.RunSeconds(0.1f, 0.02f);
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_FALSE(shortSound->ActiveSelf()) << "back in the pool";
    world.RunSeconds(0.7f, 0.02f);
    EXPECT_TRUE(Playing().empty());
    // Reused, not made anew.
    p.PlayCustomClipAtPoint(Vec3::Zero, Clip("again", 0.1f));
    p.Play3DSoundOnPoint(Vec3::Zero, Clip("again3D", 0.1f));
    // The 3D sound was played second, hence index 1. It gets the object of the earlier 3D sound,
    // so reuse keeps to the template the object was made from.
    EXPECT_EQ(&Playing()[1]->GetSceneObject(), shortSound);
}

TEST_F(PointSoundManagerTest, TheFirstPlayerStaysRegisteredUntilItIsGone) {
    PointSoundManager& first = Player(1.0f, {});
    PointSoundManager& second = Player(1.0f, {});
    EXPECT_EQ(PointSoundManager::Instance(), &first);
    EXPECT_TRUE(second.GetSceneObject().ActiveSelf()) << "a second one is not destroyed";
    // Destroyed at once, so the place is free before the third manager wakes, with no frame in
    // between. The third one then takes it although the second is still alive.
    DestroyImmediate(&first.GetSceneObject());
    PointSoundManager& third = Player(1.0f, {});
    EXPECT_EQ(PointSoundManager::Instance(), &third);
}

// Landing states play their sounds where the animated body is.
TEST_F(PointSoundManagerTest, AnimatorStatesPlayTheirSoundWhenEntered) {
    world.AddSystem<AnimationSystem>();
    AudioClipPtr thud = Clip("thud", 1.0f), own = Clip("own", 1.0f);
    Player(0.5f, {Entry("Landing", TypeOfSound::HardLanding, thud)});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Land", AnimatorControllerParameterType::Trigger);
    AnimatorControllerLayer layer;
    AnimatorState idle, landing;
    idle.name = "Idle";
    landing.name = "Landing";
    AnimatorStateTransition toLanding;
    toLanding.destinationState = "Landing";
    toLanding.conditions.push_back({AnimatorConditionMode::If, "Land", 0.0f});
    // With no blend time, Landing is entered as soon as the trigger is taken, so two frames are
    // enough to hear its sounds.
    toLanding.duration = 0.0f;
    idle.transitions.push_back(toLanding);
    // Behaviours are added as factories that return a new object per call; the second one captures
    // its own clip pointer by value.
    landing.behaviours.push_back([] {
        auto b = std::make_unique<PlaySoundTypeOnAnimation>();
        b->soundType = TypeOfSound::HardLanding;
        return b;
    });
    landing.behaviours.push_back([own] {
        auto b = std::make_unique<PlaySoundOnAnimation>();
        b->sound = own;
        return b;
    });
    // The states are copied here, so transitions and behaviours must be complete before this line.
    // Idle comes first and is the state the animator starts in.
    layer.stateMachine.states = {idle, landing};
    controller->layers.push_back(layer);

    SceneObject* body = SceneObject::Create("body");
    body->GetTransform().SetPosition({5, 0, 2});
    auto* animator = body->AddComponent<Animator>();
    animator->SetController(controller);
    // Time spent in Idle shows that the Landing sounds wait for the state to be entered and are
    // not played when the controller is set.
    Frames(2);
    EXPECT_TRUE(Playing().empty());
    animator->SetTrigger("Land");
    Frames(2);
    ASSERT_EQ(Playing().size(), 2u);
    for (AudioSource* s : Playing()) {
        EXPECT_EQ(s->GetTransform().Position(), (Vector3{5, 0, 2}));
        // Both come out at 0.5 * 1: the Landing entry has the default volume of 1, and the
        // behaviour's own clip adds no factor.
        EXPECT_FLOAT_EQ(s->Volume, 0.5f);
    }
    // The sounds appear in the order in which the behaviours were added to the state.
    EXPECT_EQ(Playing()[0]->Clip(), thud);
    EXPECT_EQ(Playing()[1]->Clip(), own);
}

}  // namespace
