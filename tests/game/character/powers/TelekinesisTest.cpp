// Telekinesis as the player meets it: reach, throw and limits by upgrade level, lifting and
// holding a prop at the cost of stamina every frame, letting go and throwing, too heavy props,
// and a pedestrian lifted as a ragdoll.
#include <gtest/gtest.h>

#include "game/character/stats/StatsManager.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/stash/PseudoDynamicObject.h"
#include "tests/game/character/powers/PowersFixture.h"

namespace {

using Game::Character::Stats::StatsManager;

class TelekinesisTest : public Testing::PowersTest {
protected:
    // The level is stored first because UpdateStats is what carries it from the profile into the
    // power's limits.
    void Level(int level) {
        BaseProfile::StoreValue(level, "Telekinesis");
        hero->UpdateStats(true);
    }
    float Stamina() const { return hero->stats.stamina.Current; }
};

TEST_F(TelekinesisTest, ReachThrowAndLimitsFollowTheUpgradeLevel) {
    struct Case {
        int stored;
        float reach, throwSpeed;
        int mass, impulse;
    };
    // Reach grows by 10 and throw speed by 7 for each level: level 5 gives 10 + 5 * 10 = 60 and 10
    // + 5 * 7 = 45. Mass and impulse come from the fixture's six-entry tables. Levels outside 0 to
    // 5 are clamped, so -2 reads as 0 and 40 as 5.
    for (const Case c :
         {Case{0, 10, 10, 60, 200}, Case{1, 20, 17, 120, 500}, Case{5, 60, 45, 2000, 8000},
          Case{-2, 10, 10, 60, 200}, Case{40, 60, 45, 2000, 8000}}) {
        SCOPED_TRACE(c.stored);
        Level(c.stored);
        EXPECT_FLOAT_EQ(power->maxDistance, c.reach);
        EXPECT_FLOAT_EQ(power->PushForce, c.throwSpeed);
        EXPECT_EQ(power->heroPowerMass, c.mass);
        EXPECT_EQ(power->heroPowerImpulse, c.impulse);
    }
    // A table too short for the level reads its last entry.
    power->MassCanAttract = {60, 120};
    Level(5);
    EXPECT_EQ(power->heroPowerMass, 120);
}

TEST_F(TelekinesisTest, ALiftedPropFloatsToTheHoldPointAndCostsStaminaEachFrame) {
    // At 20 kg and 7 m the crate is within the 60 kg and 10 m of level 0.
    Engine::Rigidbody& crate = Crate("Crate", {0.0f, 0.0f, 7.0f}, 20.0f);
    Steps(1);
    EXPECT_TRUE(power->CheckTarget());
    ASSERT_TRUE(power->StartTelekinesis());
    EXPECT_EQ(power->Target(), &crate.GetSceneObject());
    // Taken after the lift has begun, so only the cost of holding is measured.
    const float before = Stamina();
    Steps(1);
    EXPECT_NEAR(before - Stamina(), 0.5f, 1e-4f);
    Steps(60);
    EXPECT_LT(power->DistanceToTarget(), 0.5f);
    EXPECT_GT(crate.GetTransform().Position().y, 1.0f);
    // One frame and then sixty more make 61, or 30.5 stamina in all. The tolerance is wider than
    // above because rounding adds up over the frames.
    EXPECT_NEAR(before - Stamina(), 0.5f * 61, 1e-2f);
}

// The aim looks past the hero's own colliders, however many lie in its way, to what is behind
// them: the crate, or the wall before it.
TEST_F(TelekinesisTest, TheAimPassesTheHerosOwnCollidersByToWhatLiesBehind) {
    struct Case {
        int own;  // his colliders on the line of sight
        bool wall;
    };
    for (const Case c : {Case{0, false}, Case{2, false}, Case{6, false}, Case{6, true}}) {
        SCOPED_TRACE(testing::Message() << c.own << " of his own, wall " << c.wall);
        Engine::Rigidbody& crate = Crate("Crate", {0.0f, 0.0f, 7.0f}, 20.0f);
        std::vector<Engine::SceneObject*> added{&crate.GetSceneObject()};
        // Along the view from the camera (1, 1.6, -2) to the ground ahead.
        for (int i = 0; i < c.own; ++i) {
            // The fraction of the way from the camera to its aim point (0, 0.4, 6). The six parts
            // sit at 0.15 to 0.65 of it, the first at (0.85, 1.42, -0.8), so each blocks the view.
            const float s = 0.15f + 0.1f * static_cast<float>(i);
            Engine::SceneObject* part = Box("Own", {1.0f - s, 1.6f - 1.2f * s, -2.0f + 8.0f * s},
                                            Engine::Vector3{0.3f}, Testing::BodyLayers::Character);
            // Being a child of the hero is what makes the part his own. Its layer is in the
            // shooting mask, so the aim does hit it and has to pass it by.
            part->GetTransform().SetParent(&hero->GetTransform(), true);
            added.push_back(part);
        }
        // The wall stands at 5 m, in front of the crate, and is not the hero's. The aim must stop
        // there instead of reaching through to the crate.
        if (c.wall)
            added.push_back(
                Box("Wall", {0.0f, 1.0f, 5.0f}, {4.0f, 2.0f, 0.2f}, Testing::BodyLayers::Terrain));
        Steps(1);
        EXPECT_EQ(power->CheckTarget(), !c.wall);
        if (!c.wall) {
            ASSERT_TRUE(power->StartTelekinesis());
            EXPECT_EQ(power->Target(), &crate.GetSceneObject());
            // The hold ends before its crate is destroyed, so the next case starts with no target.
            power->BreakTelekinesis();
        }
        for (Engine::SceneObject* o : added) Engine::Destroy(o);
        // Lets the destroyed objects go before the next case builds its own in the same places.
        Steps(1);
    }
}

TEST_F(TelekinesisTest, LettingGoNearTheHoldPointThrowsAlongTheAimAndFarAwayJustDrops) {
    Engine::Rigidbody& crate = Crate("Crate", {0.0f, 0.0f, 6.0f}, 20.0f);
    Steps(1);
    ASSERT_TRUE(power->StartTelekinesis());
    // Sixty frames bring the crate close to the hold point, which is what turns letting go into a
    // throw.
    Steps(60);
    power->BreakTelekinesis();
    EXPECT_EQ(power->Target(), nullptr);
    // The view slants slightly down and to the left, so of a speed of 10 along it about 9.8 points
    // along z.
    EXPECT_GT(crate.Velocity().z, 9.0f);  // the throw speed of level 0 is 10
    EXPECT_TRUE(crate.UseGravity());

    Engine::Rigidbody& far = Crate("FarCrate", {3.0f, 0.0f, 9.0f}, 20.0f);
    // The far crate is about 11.2 m from the camera, so the reach is widened by hand beyond the 10
    // of level 0.
    power->maxDistance = 30.0f;
    hero->GetTransform().SetRotation(Engine::Quat::Euler(0.0f, 0.0f, 0.0f));
    Engine::Camera::Main()->GetTransform().LookAt(far.GetTransform().Position());
    Steps(1);
    ASSERT_TRUE(power->StartTelekinesis());
    ASSERT_EQ(power->Target(), &far.GetSceneObject());
    Steps(1);
    // Confirms that after one frame the crate is still too far from the hold point for a throw.
    // Were it nearer, the drop below would not be what is tested.
    ASSERT_GT(power->DistanceToTarget(), 2.0f * power->offsetMult);
    power->BreakTelekinesis();
    EXPECT_LT(Engine::Vec3::Magnitude(far.Velocity()), 0.01f);
}

TEST_F(TelekinesisTest, LowStaminaRefusesANewLiftButAHoldRunsDownToTheCost) {
    Crate("Crate", {0.0f, 0.0f, 6.0f}, 20.0f);
    hero->stats.stamina.Set(20.0f);
    Steps(1);
    EXPECT_FALSE(power->IsEnoughStamina());
    EXPECT_FALSE(kick->SuperKickButton->ActiveSelf());

    hero->stats.stamina.Set(100.0f);
    Steps(1);
    ASSERT_TRUE(power->StartTelekinesis());
    // The same 20 that refused a new lift does not end one already running.
    hero->stats.stamina.Set(20.0f);
    Steps(5);
    EXPECT_NE(power->Target(), nullptr);
    // Pays for one frame at 0.5 and leaves 0.1, too little for the next, so the hold ends within
    // the three frames.
    hero->stats.stamina.Set(0.6f);
    Steps(3);
    EXPECT_EQ(power->Target(), nullptr);
    EXPECT_FALSE(power->IsEnoughStamina());
}

TEST_F(TelekinesisTest, TooHeavyAPropAsksForMorePowerAtMostEveryThreeSeconds) {
    // At 100 kg the crate is over the 60 of level 0 but in plain reach, so weight alone refuses
    // it.
    Engine::Rigidbody& heavy = Crate("Safe", {0.0f, 0.0f, 6.0f}, 100.0f);
    Steps(1);
    EXPECT_FALSE(power->CheckTarget());
    EXPECT_FALSE(power->StartTelekinesis());
    EXPECT_FALSE(power->StartTelekinesis());
    // Two refused lifts in a row leave one message. The fixture keeps messages for 1000 s, so the
    // first is still counted when the second appears after the pause.
    EXPECT_EQ(Messages("Increase the level of skill"), 1u);
    StepSeconds(3.1f);
    EXPECT_FALSE(power->StartTelekinesis());
    EXPECT_EQ(Messages("Increase the level of skill"), 2u);
    EXPECT_LT(heavy.GetTransform().Position().y, 0.5f);

    // A prop held down harder than the power can pull stays put as well.
    Engine::SceneObject* post =
        Box("Post", {0.0f, 0.5f, 6.0f}, {0.4f, 1.0f, 0.4f}, Testing::BodyLayers::BigDynamic);
    // The crate stands where the post now is and would otherwise block the aim.
    heavy.GetSceneObject().SetActive(false);
    auto* prop = post->AddComponent<PseudoDynamicObject>();
    prop->BodyMass = 10;
    // The mass of 10 is well within the limit, so only the 5000 against the 200 of level 0 refuses
    // the prop. Lowered to 100, it can be lifted.
    prop->StayImpulse = 5000.0f;
    Steps(1);
    EXPECT_FALSE(power->CheckTarget());
    prop->StayImpulse = 100.0f;
    Steps(1);
    EXPECT_TRUE(power->CheckTarget());
    ASSERT_TRUE(power->StartTelekinesis());
    EXPECT_TRUE(prop->AlreadyDynamic());
}

TEST_F(TelekinesisTest, ALiftedPedestrianHangsAsARagdollThatCanGetUp) {
    Human& walker = Humanoid({0.0f, 0.0f, 6.0f});
    Steps(1);
    EXPECT_TRUE(power->CheckTarget());
    ASSERT_TRUE(power->StartTelekinesis());
    ASSERT_NE(walker.GetCurrentRagdoll(), nullptr);
    EXPECT_NE(WakeUperOf(walker), nullptr);
    // Lifting replaces the walker with a ragdoll, and the power then holds a part of that ragdoll
    // instead of the object it aimed at.
    EXPECT_TRUE(
        power->Target()->GetTransform().IsChildOf(walker.GetCurrentRagdoll()->GetTransform()));
}

}  // namespace
