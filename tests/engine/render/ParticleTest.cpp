// Particle systems and emitters: emission rates and bursts, limits, the quality level's
// budget, stopping, pausing, and where particles live.
#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/CaseNames.h"

using namespace Engine;

namespace {

// Runs particle systems and emitters through simulated time in the headless world and checks their
// counts, states and bounds. Most tests get a system from MakeSystem, adjust it and then advance
// the world, which moves along every system made so far in that test. The default lifetime of 100
// seconds outlasts the runs, so in tests that keep it the count equals what was emitted. Live
// particles are also totalled across systems, and the quality level's budget limits that total.
class ParticleTest : public Testing::NullRenderTest {
protected:
    // Set up while inactive, as a template would be, then switched on.
    ParticleSystem* MakeSystem(float rate, float lifetime = 100.0f, bool playOnAwake = true) {
        SceneObject* o = SceneObject::Create("particles");
        // Activation is what starts a system with PlayOnAwake, so the settings have to be in place
        // before the object is switched on.
        o->SetActive(false);
        ParticleSystem* ps = o->AddComponent<ParticleSystem>();
        ps->Main.PlayOnAwake = playOnAwake;
        ps->Main.StartLifetime = lifetime;
        ps->Emission.RateOverTime = rate;
        o->SetActive(true);
        return ps;
    }
};

struct RateCase {
    MinMaxCurve rate;
    float seconds;
    int min, max;
};

class EmissionRate : public ParticleTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(EmissionRate, EmitsRateTimesTime) {
    const RateCase& c = GetParam();
    ParticleSystem* ps = MakeSystem(0.0f);
    // Set here because MakeSystem takes a plain number, while a case may hold a range.
    ps->Emission.RateOverTime = c.rate;
    world.RunSeconds(c.seconds);
    EXPECT_GE(ps->ParticleCount(), c.min);
    EXPECT_LE(ps->ParticleCount(), c.max);
}

// The limits are inclusive. A rate of 10 for 1 second accepts 9 or 10, leaving room for a last
// particle due right at the end, and a rate of 20 to 40 for 2 seconds accepts 40 to 80.
INSTANTIATE_TEST_SUITE_P(Cases, EmissionRate,
                         ::testing::Values(RateCase{0.0f, 1.0f, 0, 0}, RateCase{10.0f, 1.0f, 9, 10},
                                           RateCase{60.0f, 0.5f, 29, 30},
                                           RateCase{MinMaxCurve(20.0f, 40.0f), 2.0f, 40, 80}),
                         [](const auto& info) {
                             const RateCase& c = info.param;
                             std::string rate = Testing::NumberName(c.rate.Min);
                             // A constant rate has equal ends and is named by one number; a range
                             // names both.
                             if (c.rate.Max != c.rate.Min)
                                 rate += "To" + Testing::NumberName(c.rate.Max);
                             return "Rate" + rate + "For" + Testing::NumberName(c.seconds) + "s";
                         });

TEST_F(ParticleTest, BurstsFireAtTheirTimesAndRepeatForTheirCycles) {
    // Not played on awake, so that the bursts are in place before Play fires the one at time 0.
    ParticleSystem* ps = MakeSystem(0.0f, 100.0f, false);
    // The second burst fires 3 particles at 0.5 and again 0.2 later, at 0.7. The count is
    // therefore 5 at the start, 8 at 0.55 and 11 at 0.85.
    ps->Emission.Bursts = {ParticleBurst{0.0f, 5.0f, 1, 0.01f, 1.0f},
                           ParticleBurst{0.5f, 3.0f, 2, 0.2f, 1.0f}};
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 5);  // the burst at 0 comes with Play
    world.RunSeconds(0.55f);
    EXPECT_EQ(ps->ParticleCount(), 8);
    world.RunSeconds(0.3f);
    EXPECT_EQ(ps->ParticleCount(), 11);
    // A looping system bursts again in its next cycle.
    ps->Main.Duration = 1.0f;
    // This runs from 0.85 to 1.05 and crosses the new end of the cycle at 1.0 once, so only the
    // burst at 0 repeats: 11 + 5 = 16.
    world.RunSeconds(0.2f);
    EXPECT_EQ(ps->ParticleCount(), 16);
}

TEST_F(ParticleTest, AOneShotSystemEndsWhenItsLastParticleDies) {
    ParticleSystem* ps = MakeSystem(10.0f, 0.5f);
    ps->Main.Loop = false;
    ps->Main.Duration = 1.0f;
    world.RunSeconds(1.2f);
    // Emission ends at 1.0, but particles born shortly before that live until about 1.5. At 1.2
    // the system is thus still playing without emitting, and by 1.7 it has stopped.
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_GT(ps->ParticleCount(), 0);
    world.RunSeconds(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->IsStopped());
}

TEST_F(ParticleTest, MaxParticlesAndTheQualityBudgetCapTheCount) {
    ParticleSystem* a = MakeSystem(200.0f);
    a->Main.MaxParticles = 5;
    world.RunSeconds(0.5f);
    EXPECT_EQ(a->ParticleCount(), 5);

    QualityLevel low = QualitySettings::GetLevel(6);
    // The level is changed as a copy and stored back. The fixture resets the quality settings
    // after the test, so this budget doesn't leak into others.
    low.ParticleBudget = 12;
    QualitySettings::SetLevel(6, low);
    QualitySettings::SetQualityLevel(6);
    ParticleSystem* b = MakeSystem(200.0f);
    ParticleSystem* c = MakeSystem(200.0f);
    world.RunSeconds(0.5f);
    // The first system already holds 5 of the 12, so the two new ones share the remaining 7
    // however high their rates are.
    EXPECT_EQ(a->ParticleCount() + b->ParticleCount() + c->ParticleCount(), 12);
    EXPECT_EQ(ParticleBuffer::LiveCount(), 12);
    // Read before Clear, which empties the system and gives its share of the total back.
    int cleared = c->ParticleCount();
    c->Clear();
    EXPECT_EQ(ParticleBuffer::LiveCount(), 12 - cleared);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOnUnlessToldToClear) {
    struct Case {
        ParticleSystemStopBehavior behavior;
        bool left;
    };
    for (Case c : {Case{ParticleSystemStopBehavior::StopEmitting, true},
                   Case{ParticleSystemStopBehavior::StopEmittingAndClear, false}}) {
        ParticleSystem* ps = MakeSystem(30.0f, 1.0f);
        world.RunSeconds(0.5f);
        int before = ps->ParticleCount();
        ps->Stop(true, c.behavior);
        EXPECT_FALSE(ps->IsPlaying());
        EXPECT_EQ(ps->ParticleCount() > 0, c.left);
        world.RunSeconds(0.2f);
        // With a lifetime of 1 second nothing needs to have died yet at 0.7, so a rise in the
        // count could only come from new particles. The last ones are gone by about 1.5, before
        // the final check at 1.7.
        EXPECT_LE(ps->ParticleCount(), c.left ? before : 0);  // none new
        world.RunSeconds(1.0f);
        EXPECT_EQ(ps->ParticleCount(), 0);
    }
}

TEST_F(ParticleTest, PauseFreezesAndPlayResumes) {
    ParticleSystem* ps = MakeSystem(30.0f, 0.5f);
    world.RunSeconds(0.4f);
    int count = ps->ParticleCount();
    float t = ps->GetTime();
    ps->Pause();
    // The pause is twice the particles' lifetime, so an unchanged count shows that ageing stops as
    // well as emission.
    world.RunSeconds(1.0f);
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_EQ(ps->ParticleCount(), count);
    EXPECT_FLOAT_EQ(ps->GetTime(), t);
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    world.RunSeconds(0.1f);
    EXPECT_GT(ps->GetTime(), t);
}

TEST_F(ParticleTest, PlayReachesChildSystemsAndDeactivationClears) {
    ParticleSystem* parent = MakeSystem(30.0f, 100.0f, false);
    SceneObject* child = SceneObject::Create("child");
    child->SetActive(false);
    child->GetTransform().SetParent(&parent->GetTransform());
    ParticleSystem* sub = child->AddComponent<ParticleSystem>();
    sub->Main.PlayOnAwake = false;
    sub->Emission.RateOverTime = 30.0f;
    child->SetActive(true);
    EXPECT_FALSE(sub->IsPlaying());
    // Only the parent is told to play; the child starts because its transform hangs below it.
    // Switching the parent off later clears both.
    parent->Play();
    EXPECT_TRUE(sub->IsPlaying());
    world.RunSeconds(0.5f);
    EXPECT_GT(sub->ParticleCount(), 0);
    parent->GetSceneObject().SetActive(false);
    EXPECT_EQ(sub->ParticleCount(), 0);
    EXPECT_EQ(parent->ParticleCount(), 0);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    SceneObject* o = SceneObject::Create("fx");
    o->SetActive(false);
    ParticleSystem* ps = o->AddComponent<ParticleSystem>();
    // Adding the component to an inactive object must not start it, even though playing on awake
    // is left at its default.
    EXPECT_FALSE(ps->IsPlaying());
    o->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleTest, GravityPullsAndSimulationSpaceDecidesWhoCarriesTheParticles) {
    for (auto space :
         {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
        ParticleSystem* ps = MakeSystem(0.0f);
        ps->Main.SimulationSpace = space;
        ps->Main.StartSpeed = 0.0f;
        ps->Main.GravityModifier = 1.0f;
        // With no shape and no start speed, gravity alone moves the particle, so its position can
        // be predicted.
        ps->Shape.Enabled = false;
        ps->Emit(1);
        world.RunSeconds(1.0f);
        ASSERT_EQ(ps->ParticleCount(), 1);
        EXPECT_NEAR(ps->GetBounds().center.y, -4.98f, 0.05f);
        // The object moves only after the particle has fallen, and no frame runs before the bounds
        // are read. A local particle is carried along to x = 10, while one in world space stays at
        // 0.
        ps->GetTransform().SetPosition({10, 0, 0});
        float x = ps->GetBounds().center.x;
        EXPECT_NEAR(x, space == ParticleSystemSimulationSpace::Local ? 10.0f : 0.0f, 1e-3f);
    }
}

TEST_F(ParticleTest, EmittersFlowBetweenMinAndMaxAndEmitABatchOnce) {
    SceneObject* o = SceneObject::Create("emitter");
    ParticleEmitter* e = o->AddComponent<ParticleEmitter>();
    // Switched off so that only the explicit Emit calls below create particles.
    e->Emitting = false;
    e->MinEmission = 10;
    e->MaxEmission = 20;
    e->MinEnergy = e->MaxEnergy = 0.5f;
    // A batch may be any size from 10 to 20, so it is tried repeatedly, with a clear each time to
    // count one batch alone.
    for (int i = 0; i < 20; ++i) {
        e->ClearParticles();
        e->Emit();
        ASSERT_GE(e->ParticleCount(), 10);
        ASSERT_LE(e->ParticleCount(), 20);
    }
    world.RunSeconds(0.6f);
    EXPECT_EQ(e->ParticleCount(), 0);  // their energy ran out, and the switch is off
    e->Emitting = true;
    e->MinEmission = e->MaxEmission = 30;
    e->MinEnergy = e->MaxEnergy = 10;
    world.RunSeconds(1.0f);
    // While emitting, the same two fields act as a rate per second. An energy of 10 outlasts the
    // run, so 1 second at 30 leaves about 30 alive.
    EXPECT_NEAR(e->ParticleCount(), 30, 1);
}

}  // namespace
