// The camera effects on the on-foot view: one instance per kind, the fades and loops, the landing
// dip and its limit, the kick and the shakes laid on the placed camera, and nothing while the rig
// runs no mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/camera/effects/Earthquake.h"
#include "game/camera/effects/ExplosionCFX.h"
#include "game/camera/effects/Fall.h"
#include "game/camera/effects/FireKick.h"
#include "game/camera/effects/No.h"
#include "game/camera/effects/SprintShake.h"
#include "game/camera/effects/Stomp.h"
#include "game/camera/effects/Yes.h"
#include "tests/game/camera/RigFixture.h"

using namespace Engine;
using namespace Game::Character;
using namespace Game::Character::Effects;

namespace {

// Notes its calls and what the fades were in each frame.
class RecordingEffect : public CameraEffect {
public:
    int plays = 0, stops = 0, updates = 0;
    float lastTimeout = -1.0f;
    FadeState lastState = FadeState::Full;
    float lastWeight = -1.0f;

protected:
    void OnPlay() override { ++plays; }
    void OnStop() override { ++stops; }
    void OnUpdate() override {
        ++updates;
        lastTimeout = timeout;
        lastState = fadeState;
        lastWeight = FadeWeight(1.0f);
    }
};

class CameraEffectsTest : public Testing::RigTest {
protected:
    void SetUp() override {
        BuildRig();
        // The view settled behind the still hero.
        Steps(150);
        rest = View().Position();
        restRotation = View().Rotation();
    }
    static bool Finite(const Transform& t) {
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        return std::isfinite(p.x + p.y + p.z) && std::isfinite(q.x + q.y + q.z + q.w);
    }
    // [Units: metres] The deepest dip below the resting view while the landing plays.
    float DeepestDip(float impact) {
        Fall* fall = effects->Create<Fall>();
        fall->ImpactVelocity = impact;
        fall->Play();
        float deepest = 0.0f;
        while (fall->Playing()) {
            Steps(1);
            deepest = std::max(deepest, rest.y - View().Position().y);
        }
        Steps(5);
        return deepest;
    }

    Vector3 rest{0.0f};
    Quaternion restRotation{1, 0, 0, 0};
};

TEST_F(CameraEffectsTest, EachKindIsMadeOnceAndEveryCallerGetsTheSameOne) {
    SprintShake* shake = effects->Create<SprintShake>();
    EXPECT_EQ(effects->Create<SprintShake>(), shake);
    EXPECT_EQ(effects->Create(CameraEffects::Type::SprintShake), shake);
    EXPECT_EQ(&shake->GetSceneObject(), &effects->GetSceneObject());
    EXPECT_FALSE(shake->Playing());
    struct Kind {
        CameraEffects::Type type;
        bool (*is)(CameraEffect*);
    };
    const Kind kinds[] = {
        {CameraEffects::Type::Explosion,
         [](CameraEffect* e) { return !!dynamic_cast<ExplosionCFX*>(e); }},
        {CameraEffects::Type::Stomp, [](CameraEffect* e) { return !!dynamic_cast<Stomp*>(e); }},
        {CameraEffects::Type::Earthquake,
         [](CameraEffect* e) { return !!dynamic_cast<Earthquake*>(e); }},
        {CameraEffects::Type::Yes, [](CameraEffect* e) { return !!dynamic_cast<Yes*>(e); }},
        {CameraEffects::Type::No, [](CameraEffect* e) { return !!dynamic_cast<No*>(e); }},
        {CameraEffects::Type::FireKick,
         [](CameraEffect* e) { return !!dynamic_cast<FireKick*>(e); }},
    };
    for (const Kind& k : kinds)
        EXPECT_TRUE(k.is(effects->Create(k.type))) << static_cast<int>(k.type);
    EXPECT_EQ(effects->Effects().size(), 7u);
    EXPECT_EQ(effects->Create(static_cast<CameraEffects::Type>(7)), nullptr);

    shake->Loop = true;
    shake->Play();
    Steps(120);
    EXPECT_TRUE(effects->Create<SprintShake>()->Playing()) << "looping past its length";
    effects->Create<SprintShake>()->Stop();
    EXPECT_FALSE(shake->Playing());
    EXPECT_TRUE(effects->Delete(shake));
    EXPECT_FALSE(effects->Delete(shake));
}

TEST_F(CameraEffectsTest, AFadeInLongerThanTheEffectFadesOverItsWholeLength) {
    RecordingEffect* e = effects->Create<RecordingEffect>();
    e->FadeIn = 2.0f;
    e->FadeOut = 0.0f;
    e->Play();
    EXPECT_FLOAT_EQ(e->FadeIn, 1.0f);
    float previous = -1.0f;
    for (int i = 0; i < 48; ++i) {
        Steps(1);
        EXPECT_EQ(e->lastState, CameraEffect::FadeState::FadeIn) << e->lastTimeout;
        EXPECT_GT(e->lastWeight, previous);
        previous = e->lastWeight;
    }
    EXPECT_GT(previous, 0.95f) << "nearly full in the last frames";
}

TEST_F(CameraEffectsTest, ALoopRestartsOnceItsTimePassesItsLengthAndUpdatesInThatFrame) {
    RecordingEffect* e = effects->Create<RecordingEffect>();
    e->Loop = true;
    e->Length = 0.11f;
    e->Play();
    Steps(5);
    EXPECT_EQ(e->plays, 1);
    EXPECT_NEAR(e->lastTimeout, 0.1f, 1e-5f);
    Steps(1);
    EXPECT_EQ(e->plays, 2) << "0.12 s is past 0.11";
    EXPECT_EQ(e->updates, 6) << "and it updated in that frame";
    EXPECT_FLOAT_EQ(e->lastTimeout, 0.0f);
    EXPECT_TRUE(e->Playing());

    e->Loop = false;
    Steps(6);
    EXPECT_FALSE(e->Playing());
    EXPECT_EQ(e->stops, 1);
    EXPECT_EQ(e->updates, 12);
    Steps(3);
    EXPECT_EQ(e->updates, 12) << "idle";
}

TEST_F(CameraEffectsTest, EffectsStandStillWhileTheRigRunsNoMode) {
    RecordingEffect* e = effects->Create<RecordingEffect>();
    e->Play();
    Steps(2);
    rig->SetMode(static_cast<Modes::CameraMode*>(nullptr));
    Steps(5);
    EXPECT_EQ(e->updates, 2);
    rig->ResetCameraMode();
    Steps(1);
    EXPECT_EQ(e->updates, 3);
}

// The dip of a landing is 2 m × impact speed / 10 at most: 0.8 m at 4 m/s.
TEST_F(CameraEffectsTest, ALandingDipsTheViewByAtMostItsImpactsShare) {
    struct Case {
        float impact, limit;
    };
    for (const Case& c :
         {Case{4.0f, 0.8f}, Case{10.0f, 2.0f}, Case{2.0f, 0.4f}, Case{25.0f, 2.0f}}) {
        const float dip = DeepestDip(c.impact);
        EXPECT_LE(dip, c.limit + 1e-4f) << c.impact << " m/s";
        EXPECT_GT(dip, c.limit - 0.05f) << c.impact << " m/s";
    }
    EXPECT_LT(Vec3::Distance(View().Position(), rest), 1e-3f) << "back at rest afterwards";
}

// The kick tips the view up by its angle and settles back; with no time left to settle it holds
// the full angle to its end instead of dividing by zero.
TEST_F(CameraEffectsTest, AFireKickTipsTheViewUpAndSettlesOrHoldsWithNoTimeToSettle) {
    FireKick* kick = effects->Create<FireKick>();
    kick->KickAngle = 10.0f;
    kick->Length = 0.5f;

    kick->KickTime = 0.0f;
    kick->Play();
    Steps(1);
    EXPECT_GT(kick->Tip(), 9.5f) << "at once";
    float previous = kick->Tip();
    while (kick->Playing()) {
        Steps(1);
        EXPECT_LE(kick->Tip(), previous + 1e-4f);
        previous = kick->Tip();
    }
    EXPECT_LT(std::fabs(kick->Tip()), 0.05f) << "settled";
    Steps(5);

    kick->KickTime = 0.5f;
    kick->Play();
    float pitchUp = 0.0f;
    while (kick->Playing()) {
        Steps(1);
        EXPECT_TRUE(Finite(View())) << kick->Timeout();
        pitchUp = std::max(pitchUp, Vec3::Angle(Vec3::Forward, View().Forward()));
    }
    EXPECT_FLOAT_EQ(kick->Tip(), 10.0f) << "the full angle at the end";
    EXPECT_GT(View().Forward().y, 0.0f) << "tipped up";
    EXPECT_NEAR(pitchUp, 10.0f, 0.1f);
}

TEST_F(CameraEffectsTest, ShakesNodsAndBouncesMoveTheViewAndLeaveItWhole) {
    ExplosionCFX* blast = effects->Create<ExplosionCFX>();
    blast->position = View().Position();  // a blast with no direction from the camera
    CameraEffect* kinds[] = {effects->Create<SprintShake>(), effects->Create<Earthquake>(),
                             effects->Create<Yes>(),         effects->Create<No>(),
                             effects->Create<Stomp>(),       blast};
    for (CameraEffect* e : kinds) {
        e->Play();
        float moved = 0.0f;
        while (e->Playing()) {
            Steps(1);
            ASSERT_TRUE(Finite(View()));
            moved = std::max({moved, Vec3::Distance(View().Position(), rest),
                              Quat::Angle(View().Rotation(), restRotation)});
        }
        EXPECT_GT(moved, 1e-3f) << typeid(*e).name();
        Steps(30);
    }
}

TEST_F(CameraEffectsTest, ANodHoldsTheCameraWhereItBeganWhileTheHeroWalksOn) {
    Yes* nod = effects->Create<Yes>();
    nod->FadeIn = 0.0f;
    nod->FadeOut = 0.0f;
    nod->Play();
    for (int i = 0; i < 20; ++i) {
        hero->GetTransform().SetPosition({0.0f, 0.0f, 0.05f * static_cast<float>(i)});
        Steps(1);
        EXPECT_LT(Vec3::Distance(View().Position(), rest), 1e-4f);
    }
}

}  // namespace

namespace {

// An effect made while the rig has no camera yet registers again when it starts: it is listed
// once all the same, or it would run twice a frame.
TEST_F(CameraEffectsTest, AnEffectMadeBeforeTheRigHasACameraIsListedOnce) {
    const Ref<Camera> camera = rig->ViewCamera;
    rig->ViewCamera.Reset();
    Stomp* stomp = effects->Create<Stomp>();
    rig->ViewCamera = camera;
    Steps(2);
    const auto& listed = effects->Effects();
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                            [stomp](const Ref<CameraEffect>& e) { return e.Get() == stomp; }),
              1);
}

// A bouncing effect given no mass stands still instead of throwing the view to infinity.
TEST_F(CameraEffectsTest, ABounceOfNoMassLeavesTheViewWhole) {
    Stomp* stomp = effects->Create<Stomp>();
    stomp->Mass = 0.0f;
    stomp->Play();
    Steps(30);
    EXPECT_TRUE(Finite(View()));
}

}  // namespace

namespace {

// Each effect moves the view its own way, not just somehow: a nod turns it about its right axis,
// a head shake about the up axis, a stomp moves it up and down, a blast along the line to it.
TEST_F(CameraEffectsTest, EachEffectMovesTheViewItsOwnWay) {
    const Vector3 restAngles = Quat::EulerAngles(restRotation);
    struct Moved {
        float pitch = 0.0f, yaw = 0.0f, roll = 0.0f;
        Vector3 farthest{0.0f};
    };
    auto play = [&](CameraEffect& e) {
        Moved m;
        e.Play();
        while (e.Playing()) {
            Steps(1);
            const Vector3 a = Quat::EulerAngles(View().Rotation());
            m.pitch = std::max(m.pitch, std::fabs(Mathf::DeltaAngle(restAngles.x, a.x)));
            m.yaw = std::max(m.yaw, std::fabs(Mathf::DeltaAngle(restAngles.y, a.y)));
            m.roll = std::max(m.roll, std::fabs(Mathf::DeltaAngle(restAngles.z, a.z)));
            const Vector3 d = View().Position() - rest;
            if (Vec3::Magnitude(d) > Vec3::Magnitude(m.farthest)) m.farthest = d;
        }
        Steps(30);
        return m;
    };

    const Moved nod = play(*effects->Create<Yes>());
    EXPECT_GT(nod.pitch, 0.5f);
    EXPECT_LT(nod.yaw, 0.05f * nod.pitch) << "a nod is no shake";

    const Moved shake = play(*effects->Create<No>());
    EXPECT_GT(shake.yaw, 0.5f);
    EXPECT_LT(shake.pitch, 0.05f * shake.yaw) << "a shake is no nod";

    const Moved stomp = play(*effects->Create<Stomp>());
    EXPECT_GT(std::fabs(stomp.farthest.y), 1e-2f);
    EXPECT_LT(std::hypot(stomp.farthest.x, stomp.farthest.z), 1e-3f) << "straight up and down";
    EXPECT_LT(stomp.pitch + stomp.yaw, 0.05f) << "without turning";

    ExplosionCFX* blast = effects->Create<ExplosionCFX>();
    const Vector3 side = View().Right();
    blast->position = rest + side * 10.0f;
    const Moved thrown = play(*blast);
    ASSERT_GT(Vec3::Magnitude(thrown.farthest), 1e-2f);
    EXPECT_GT(std::fabs(Vec3::Dot(Vec3::Normalize(thrown.farthest), side)), 0.99f)
        << "along the line to the blast";
}

}  // namespace
