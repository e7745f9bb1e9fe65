// Effect areas as those inside them feel them: ticks within one period, one hit per entity per
// tick, the dead dropped, a sphere that grows from 1 to 3, permanent and timed areas, and the
// area grenade that leaves one behind.
#include <gtest/gtest.h>

#include "tests/game/combat/ExplosivesFixture.h"

namespace {

using namespace Engine;
using Testing::BodyLayers;
using Testing::HitRecorder;

class EffectAreaTest : public Testing::ExplosivesTest {
protected:
    // A walker in the area: a kinematic body, so that the trigger sees it.
    HitRecorder& Walker(const std::string& name, const Vector3& at) {
        // The mass is what makes Target add a Rigidbody; without one the next line would have
        // nothing to work on.
        HitRecorder& w = Target(name, at, {0.6f, 1.8f, 0.6f}, 70.0f);
        w.GetComponent<Rigidbody>()->SetIsKinematic(true);
        return w;
    }
    // Areas here start in two steps: taking one from the pool places it, and Activate names who is
    // credited with its damage, which may be nobody.
    DamageOverTimeArea& Area(const Vector3& at, HitEntity* initiator = nullptr) {
        auto& area = Take<DamageOverTimeArea>(Testing::TestAreaTemplate, at);
        area.Activate(initiator);
        return area;
    }
};

TEST_F(EffectAreaTest, OneInsideFromTheStartIsHurtWithinOnePeriodOncePerTickByTheInitiator) {
    HitRecorder& inside = Walker("Inside", {0.5f, 0, 0});
    inside.GetSceneObject().AddComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
    HitRecorder& owner = Target("Owner", {0, 0, -30});
    Steps(1);
    DamageOverTimeArea& area = Area({0, 0, 0}, &owner);
    StepSeconds(1.0f);
    // One tick a second: one hit after the first second and two after the next. The area lasts
    // four, so it is still active at the end.
    ASSERT_EQ(inside.hits.size(), 1u) << "two colliders, one entity";
    EXPECT_FLOAT_EQ(inside.hits[0].damage, 10.0f);
    EXPECT_EQ(inside.hits[0].owner, &owner);
    EXPECT_EQ(inside.hits[0].type, DamageType::Instant);
    StepSeconds(1.0f);
    EXPECT_EQ(inside.hits.size(), 2u);
    EXPECT_TRUE(area.IsActive());
}

TEST_F(EffectAreaTest, OneWhoLeavesBeforeATickTakesNothingAndTheDeadAreDropped) {
    // The first tick comes with the first step: both stand outside until then.
    Steps(1);
    DamageOverTimeArea& area = Area({0, 0, 0});
    // Lets that first tick pass over an empty area. Those who come in now are not hurt until the
    // next one, about a second later.
    Steps(2);
    HitRecorder& passer = Walker("Passer", {0.5f, 0, 0});
    // A plain entity instead of a recorder, because it has to lose health and die.
    auto& victim = *Box("Victim", {-0.5f, 0, 0}, {0.6f, 1.8f, 0.6f}, BodyLayers::Character)
                        ->AddComponent<Game::Character::CharacterController::HitEntity>();
    auto* victimBody = victim.GetSceneObject().AddComponent<Rigidbody>();
    victimBody->SetIsKinematic(true);
    victim.Initialization(true);
    victim.Health.Setup(15.0f, 15.0f);
    StepSeconds(0.3f);
    // Proves that both were inside before one is moved away; otherwise an area that noticed nobody
    // would pass.
    ASSERT_EQ(area.AffectedHitEntities().size(), 2u);
    passer.GetTransform().SetPosition({20.0f, 0, 0});
    // Long enough for two more ticks, which take 20 from the 15 health, and still within the
    // area's four seconds, so the empty list comes from the death and not from the area ending.
    StepSeconds(2.0f);
    EXPECT_TRUE(passer.hits.empty());
    EXPECT_TRUE(victim.Dead) << "10 and 10 of 15";
    EXPECT_TRUE(area.AffectedHitEntities().empty());
}

TEST_F(EffectAreaTest, TheSphereGrowsFromOneToJustAboveThreeInAboutTwoSeconds) {
    Steps(1);
    DamageOverTimeArea& area = Area({0, 0, 0});
    EXPECT_FLOAT_EQ(area.CurrentRadius(), 1.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(area.CurrentRadius(), 2.0f, 0.021f);
    StepSeconds(1.5f);
    EXPECT_GT(area.CurrentRadius(), 3.0f);
    // Growth stops only once the radius has passed 3, so it may end up to one step's growth above
    // it.
    EXPECT_LE(area.CurrentRadius(), 3.0f + 0.021f);
    // The trigger must grow along with the radius, or people would be noticed at another distance
    // than the area claims.
    EXPECT_FLOAT_EQ(area.GetComponent<SphereCollider>()->Radius(), area.CurrentRadius());
}

TEST_F(EffectAreaTest, ATimedAreaEndsAfterItsDurationAndAPermanentOneFollowsItsObject) {
    Steps(1);
    DamageOverTimeArea& timed = Area({0, 0, 0});
    // The template's duration is 4 s: still on at 3.9, off at 4.1.
    StepSeconds(3.9f);
    EXPECT_TRUE(timed.IsActive());
    StepSeconds(0.2f);
    EXPECT_FALSE(timed.IsActive());
    EXPECT_FALSE(timed.GetComponent<SphereCollider>()->Enabled()) << "its trigger is off";

    SceneObject* o = SceneObject::Create("Bonfire");
    o->SetActive(false);
    o->AddComponent<SphereCollider>();
    auto* permanent = o->AddComponent<DamageOverTimeArea>();
    // Zero means no end. It is set while the object is inactive, so the area never starts with
    // another duration. From then on switching the object on and off is enough; Activate is not
    // called.
    permanent->EffectDuration = 0.0f;
    o->SetActive(true);
    StepSeconds(10.0f);
    EXPECT_TRUE(permanent->IsActive());
    o->SetActive(false);
    EXPECT_FALSE(permanent->IsActive());
    o->SetActive(true);
    EXPECT_TRUE(permanent->IsActive());
}

TEST_F(EffectAreaTest, AnAreaGrenadeExplodesAndLeavesItsAreaForItsDurationAndFiveSecondsMore) {
    Ground();
    HitRecorder& thrower = Target("Thrower", {0, 0, -30});
    auto& grenade = Take<EffectAreaProjectile>(Testing::TestGrenadeTemplate, {0, 2.0f, 0});
    // From two metres up at 10 m/s it lands well inside the half second given below.
    grenade.GetComponent<Rigidbody>()->SetVelocity({0, -10.0f, 0});
    grenade.Init(&thrower, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    StepSeconds(0.5f);
    EXPECT_FALSE(Out(grenade));
    // The grenade is already back in the pool, but still knows the area it placed.
    Game::Weapons::EffectArea* area = grenade.PlacedArea();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->IsActive());
    EXPECT_EQ(area->Initiator(), &thrower);
    EXPECT_LT(area->GetTransform().Position().y, 0.5f) << "where it landed";
    // About 8.5 s since the throw: the four seconds of effect are over, the five after them are
    // not. The next 1.5 s go past both.
    StepSeconds(4.0f + 4.0f);
    EXPECT_FALSE(area->IsActive());
    EXPECT_TRUE(Out(*area)) << "its visuals still fade";
    StepSeconds(1.5f);
    EXPECT_FALSE(Out(*area));
}

}  // namespace
