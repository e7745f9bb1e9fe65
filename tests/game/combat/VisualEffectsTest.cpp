// The timed visual effects and the switches of pooled effect objects as a player sees them:
// how long they show, stacking, one-shot bursts, a fade that restarts, and the practice target
// that reports its damage.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/effects/BaseComboVFX.h"
#include "game/combat/effects/BaseGameObjectsVFX.h"
#include "game/combat/effects/DPSMeter.h"
#include "game/combat/effects/particles/DelayedDisableObject.h"
#include "game/combat/effects/particles/FadeOutParticles.h"
#include "game/combat/effects/particles/TurnOffIn10sec.h"
#include "support/WorldFixture.h"

namespace {

using namespace Engine;

// Runs effects frame by frame and checks when their objects, particles and reports appear and end.
// Each test builds its effect from bare scene objects, starts it by a call or by switching its
// object on, and moves time with Steps or StepSeconds. Checks are placed just before and just
// after the expected moment, so an effect that ends too early fails as surely as one that ends too
// late.
class VisualEffectsTest : public Testing::WorldTest {
protected:
    // The fixed step equals the frame time used in Steps, so each frame carries one fixed step.
    void SetUp() override { Time::SetFixedDeltaTime(0.02f); }
    void Steps(int n) { world.RunFrames(n, 0.02f); }
    // Adding a half rounds to the nearest frame. Without it, 4.9 / 0.02 could come out a hair
    // under 245 and lose a frame to truncation.
    void StepSeconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }
};

// The times are all counted from the first start and must rise in the order restartAfter, onAt,
// offAt, because the test steps through the differences between them.
struct ShowCase {
    const char* name;
    float duration;
    bool stackable;
    // A second start this long after the first.
    float restartAfter;
    // Still on at this time after the first start, and off at the other.
    float onAt;
    float offAt;
};

class ShowTimeTest : public VisualEffectsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowTimeTest, ObjectsShowForTheirDurationFromTheRightStart) {
    const ShowCase& c = GetParam();
    SceneObject* shown = SceneObject::Create("Aura");
    shown->SetActive(false);
    auto* fx = SceneObject::Create("AuraFX")->AddComponent<BaseGameObjectsVFX>();
    fx->GameObjects = {shown};
    fx->EffectDuration = c.duration;
    fx->StackableDuration = c.stackable;
    Steps(1);
    fx->StartEffect();
    EXPECT_TRUE(shown->ActiveSelf());
    StepSeconds(c.restartAfter);
    fx->StartEffect();
    StepSeconds(c.onAt - c.restartAfter);
    EXPECT_TRUE(shown->ActiveSelf()) << "at " << c.onAt;
    EXPECT_TRUE(fx->IsActive());
    StepSeconds(c.offAt - c.onAt);
    // A duration of zero means no limit, so that object must still be on here, while the others
    // must be off.
    EXPECT_EQ(shown->ActiveSelf(), c.duration == 0.0f) << "at " << c.offAt;
    fx->StopEffect();
    EXPECT_FALSE(shown->ActiveSelf()) << "stopped";
}

// A plain restart at 2 s counts five seconds anew and ends at 7 s. A stackable one adds five to
// the old end at 5 s and lasts until 10 s. The case names become test names, so they must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Durations, ShowTimeTest,
    ::testing::Values(ShowCase{"NoLimitStaysOnUntilStopped", 0.0f, false, 1.0f, 30.0f, 60.0f},
                      ShowCase{"FiveSecondsFromTheLastStart", 5.0f, false, 2.0f, 6.9f, 7.1f},
                      ShowCase{"StackableAddsToTheEndTime", 5.0f, true, 2.0f, 9.9f, 10.1f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VisualEffectsTest, AComboEffectPlaysItsLoopsAndBurstsOneParticlePerStart) {
    SceneObject* o = SceneObject::Create("ComboFX");
    o->SetActive(false);
    SceneObject* loopObject = SceneObject::Create("Loop");
    SceneObject* burstObject = SceneObject::Create("Burst");
    loopObject->SetActive(false);
    burstObject->SetActive(false);
    auto* loop = loopObject->AddComponent<ParticleSystem>();
    // With play on awake off, a loop that plays can have been started only by the effect.
    loop->Main.PlayOnAwake = false;
    auto* burst = burstObject->AddComponent<ParticleSystem>();
    burst->Main.PlayOnAwake = false;
    // No steady emission and a lifetime of 100 s mean that the particle count equals the number of
    // bursts so far: the first particle is still alive when the second appears.
    burst->Emission.RateOverTime = 0.0f;
    burst->Main.StartLifetime = 100.0f;
    auto* fx = o->AddComponent<BaseComboVFX>();
    fx->ParticleEffects = {loop};
    fx->OneshotParticles = {burst};
    o->SetActive(true);
    loopObject->SetActive(true);
    burstObject->SetActive(true);
    Steps(1);
    ASSERT_FALSE(loop->IsPlaying());
    fx->StartEffect();
    Steps(1);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_EQ(burst->ParticleCount(), 1);
    fx->StartEffect();
    Steps(1);
    EXPECT_EQ(burst->ParticleCount(), 2);
    fx->StopEffect();
    EXPECT_FALSE(loop->IsEmitting());
}

TEST_F(VisualEffectsTest, AFadeReEnabledHalfwayStartsAgainAtFullRateAfterTheWholeDelay) {
    SceneObject* o = SceneObject::Create("Smoke");
    o->SetActive(false);
    auto* emitter = o->AddComponent<ParticleEmitter>();
    emitter->MinEmission = 20.0f;
    emitter->MaxEmission = 40.0f;
    auto* fade = o->AddComponent<Game::Particles::FadeOutParticles>();
    fade->DelayBeforeFade = 1.0f;
    o->SetActive(true);
    Steps(1);
    StepSeconds(1.5f);
    // Half a second after the one-second delay the rate has fallen from 40 to 20, so the fade
    // itself takes a second. The rate drops 0.8 a frame, and the tolerance allows for nearly two
    // frames.
    EXPECT_NEAR(emitter->MaxEmission, 20.0f, 1.5f) << "half way down";
    // No frame runs between off and on, so the full rate must be restored by the switching itself
    // and not by a later update.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FLOAT_EQ(emitter->MaxEmission, 40.0f);
    EXPECT_TRUE(emitter->Emitting);
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(emitter->MaxEmission, 40.0f) << "the whole delay again";
    // Together with the 0.9 s before, this makes 2.2 s, more than the delay of one second and the
    // fade of another.
    StepSeconds(1.3f);
    EXPECT_FALSE(emitter->Emitting) << "faded out";
    EXPECT_FLOAT_EQ(emitter->MinEmission, 0.0f);
}

TEST_F(VisualEffectsTest, PooledEffectsSwitchThemselvesOffAfterTheirTime) {
    SceneObject* spark = SceneObject::Create("Spark");
    spark->SetActive(false);
    spark->AddComponent<Game::Particles::DelayedDisableObject>()->Delay = 0.5f;
    spark->SetActive(true);
    SceneObject* debris = SceneObject::Create("Debris");
    debris->AddComponent<TurnOffIn10sec>();
    StepSeconds(0.45f);
    EXPECT_TRUE(spark->ActiveSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(spark->ActiveSelf());
    // The waits add up to 4.85 s here and 5.05 s after the next one, on either side of the five
    // seconds.
    StepSeconds(4.3f);
    EXPECT_TRUE(debris->ActiveSelf()) << "five seconds, not ten";
    StepSeconds(0.2f);
    EXPECT_FALSE(debris->ActiveSelf());
    debris->SetActive(true);
    // If the timer had not been reset, the debris would have gone off again early in this wait.
    StepSeconds(4.9f);
    EXPECT_TRUE(debris->ActiveSelf()) << "the timer starts afresh";
}

TEST_F(VisualEffectsTest, ThePracticeTargetReportsTotalAndRateOverItsPeriodAndNeverDies) {
    auto* meter = SceneObject::Create("Dummy")->AddComponent<DPSMeter>();
    // Each hit of 50 is five times the health, so a target that took damage in the usual way would
    // die at the first one.
    meter->Health.Setup(10.0f, 10.0f);
    Steps(1);
    for (int i = 0; i < 3; ++i) {
        meter->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr, 50.0f,
                     Vec3::Zero, Vec3::Zero, 0.0f);
        StepSeconds(1.0f);
    }
    EXPECT_FALSE(meter->Dead);
    EXPECT_FLOAT_EQ(meter->Health.Current, 10.0f);
    // The hits and their pauses took 3 s, so this brings the clock to 10.5 s, just past one period
    // of ten. The report is then 3 x 50 = 150 in total and 150 / 10 = 15 a second.
    StepSeconds(7.5f);
    EXPECT_EQ(log.Count("Total damage: 150 DPS: 15"), 1);
    EXPECT_FLOAT_EQ(meter->curDmg, 0.0f) << "a new period";
}

}  // namespace
