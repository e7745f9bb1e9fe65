// Explosions as the targets feel them: damage and force falling off with distance, one hit per
// entity, walls that shield, bodies too light to push, people thrown or only hurt, the ragdoll's
// bones each taking the blast, and a pooled copy that forgets what its last user asked for.
#include <gtest/gtest.h>

#include "game/core/stash/PseudoDynamicObject.h"
#include "game/npc/BodyPartDamageReciever.h"
#include "game/npc/RagdollDamageReciever.h"
#include "game/npc/RagdollMark.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/game/combat/ExplosivesFixture.h"

namespace {

using namespace Engine;
using Testing::BodyLayers;
using Testing::HitRecorder;

class BlastTest : public Testing::ExplosivesTest {};

struct FalloffCase {
    // The name becomes the last part of the test's name, so it must be unique and hold letters,
    // digits and underscores only.
    const char* name;
    // Where the 1 m box stands, the explosion being at the origin.
    Vector3 centre;
    // Damage is 100 at the blast and nothing at range 10, measured to the box's surface. A centre
    // at x = 3 puts the surface at 2.5, so 100 * (1 - 2.5 / 10) = 75; a centre at 10.45 puts it at
    // 9.95 and leaves 0.5.
    float damage;
    Vector3 direction;
};

class BlastFalloffTest : public BlastTest, public ::testing::WithParamInterface<FalloffCase> {};

TEST_P(BlastFalloffTest, DamageFallsOffLinearlyFromTheNearestPointOfTheBounds) {
    const FalloffCase& c = GetParam();
    HitRecorder& target = Target("Target", c.centre);
    // Thirty metres off, three times the range, so the initiator is not a second target.
    HitRecorder& initiator = Target("Initiator", {0, 0, -30});
    Steps(1);
    // The blast does its damage inside Init: the hits are read right after it, with no step
    // between.
    TakeExplosion({0, 0, 0}).Init(&initiator, 100.0f, 10.0f);
    ASSERT_EQ(target.hits.size(), 1u);
    const HitRecorder::Hit& hit = target.hits.front();
    EXPECT_NEAR(hit.damage, c.damage, 1e-3f);
    EXPECT_EQ(hit.type, DamageType::Explosion);
    EXPECT_EQ(hit.owner, &initiator) << "the initiator is credited with the hit";
    // Comparing the vectors by distance checks the length as well: the direction must arrive as a
    // unit vector.
    EXPECT_NEAR(Vec3::Distance(hit.direction, c.direction), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(hit.defenceReduction, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, BlastFalloffTest,
    ::testing::Values(
        // Inside the bounds there is no way out from the centre: the push goes up.
        FalloffCase{"InsideTheBoundsFullAndUp", {0, 0, 0}, 100.0f, {0, 1, 0}},
        FalloffCase{"AQuarterOut", {3.0f, 0, 0}, 75.0f, {1, 0, 0}},
        FalloffCase{"HalfWay", {0, 0, 5.5f}, 50.0f, {0, 0, 1}},
        FalloffCase{"AtTheRim", {10.45f, 0, 0}, 0.5f, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlastTest, AnEntityOfTwoCollidersOrWithAHitBoxIsHurtOnceAndIgnoredObjectsNotAtAll) {
    HitRecorder& twoBoxes = Target("TwoBoxes", {2.0f, 0, 0});
    // A second collider on the same object. Both are in range, and a blast that counted colliders
    // instead of entities would hurt it twice.
    twoBoxes.GetSceneObject().AddComponent<BoxCollider>()->SetCenter({0, 1.0f, 0});
    HitRecorder& body = Target("Body", {0, 0, 2.0f});
    SceneObject* head = Box("Head", {0, 1.2f, 2.0f}, {0.4f, 0.4f, 0.4f}, BodyLayers::Character);
    head->GetTransform().SetParent(&body.GetTransform(), true);
    auto* hitBox = head->AddComponent<Game::Enemy::BodyPartDamageReciever>();
    // The head has its own receiver but passes hits on to the body, so body and head are one
    // entity to the blast.
    hitBox->RerouteEntity = &body;
    // This weight makes a wrong result visible. The head's nearest point is about 2.06 away, worth
    // some 79 damage; tripled that would be 238, well over the limit of 100 checked below.
    hitBox->DamageCounter = 3.0f;
    HitRecorder& spared = Target("Spared", {-2.0f, 0, 0});
    SceneObject* sparedPart = Box("SparedPart", {-2.0f, 1.0f, 0}, {1, 1, 1}, BodyLayers::Character);
    // The part is an entity of its own, so it can only be spared through its place under the
    // ignored object, not by being the same target.
    sparedPart->AddComponent<HitRecorder>()->Initialization(true);
    sparedPart->GetTransform().SetParent(&spared.GetTransform(), true);
    Steps(1);
    // Only the parent is listed. It stands 1.5 from the blast and would be hit otherwise.
    SceneObject* const ignored[] = {&spared.GetSceneObject()};
    TakeExplosion({0, 0, 0}).Init(nullptr, ignored);
    EXPECT_EQ(twoBoxes.hits.size(), 1u);
    ASSERT_EQ(body.hits.size(), 1u) << "the hit box stands for its body";
    EXPECT_LE(body.hits[0].damage, 100.0f) << "the box's own weight is not used";
    EXPECT_TRUE(spared.hits.empty());
    EXPECT_TRUE(sparedPart->GetComponent<HitRecorder>()->hits.empty())
        << "what lies under an ignored object is ignored too";
}

TEST_F(BlastTest, AWallOnTheBlockerLayersSparesTheTargetCompletely) {
    Box("Wall", {2.0f, 0, 0}, {0.3f, 4.0f, 4.0f}, BodyLayers::SimpleStatic);
    HitRecorder& hidden = Target("Hidden", {4.0f, 0, 0});
    // The line from the blast to the limb crosses the wall at about z = 0.5, inside its half width
    // of 2, so the limb is shielded just as the target behind it is.
    SceneObject* limb = Box("HiddenLimb", {4.0f, 0, 1.0f}, {0.3f, 0.3f, 0.3f}, BodyLayers::Ragdoll);
    limb->AddComponent<Game::Enemy::RagdollMark>();
    auto* body = limb->AddComponent<Rigidbody>();
    // Heavy enough to be pushed, so only the wall can explain a limb that stays still.
    body->SetMass(10.0f);
    body->SetUseGravity(false);
    // The control: the same distance on the side without a wall, which shows that the blast did go
    // off.
    HitRecorder& open = Target("Open", {-4.0f, 0, 0});
    Steps(1);
    TakeExplosion({0, 0, 0}).Init(nullptr);
    EXPECT_TRUE(hidden.hits.empty());
    EXPECT_EQ(open.hits.size(), 1u);
    // A push shows in the velocity only after a physics step; without it the next check would pass
    // for a limb that had been pushed.
    Steps(1);
    EXPECT_FLOAT_EQ(Vec3::Magnitude(body->Velocity()), 0.0f);
}

struct MassCase {
    const char* name;
    float mass;
    bool pushed;
};

class BlastMassTest : public BlastTest, public ::testing::WithParamInterface<MassCase> {};

// The limit itself counts as heavy enough: 4.5 is pushed, 4.0 is not. Gravity is off, so any speed
// comes from the blast.
TEST_P(BlastMassTest, BodiesLighterThanFourAndAHalfKilogramsAreNotPushed) {
    SceneObject* limb = Box("Limb", {2.0f, 0, 0}, {0.3f, 0.3f, 0.3f}, BodyLayers::Ragdoll);
    limb->AddComponent<Game::Enemy::RagdollMark>();
    auto* body = limb->AddComponent<Rigidbody>();
    body->SetMass(GetParam().mass);
    body->SetUseGravity(false);
    Steps(1);
    TakeExplosion({0, 0, 0}).Init(nullptr);
    Steps(1);
    // Comparing two booleans checks both ways: the heavier limb must pass 1 m/s along x, and the
    // lighter one must not.
    EXPECT_EQ(body->Velocity().x > 1.0f, GetParam().pushed) << body->Velocity().x;
}

INSTANTIATE_TEST_SUITE_P(Masses, BlastMassTest,
                         ::testing::Values(MassCase{"FourKilograms", 4.0f, false},
                                           MassCase{"FourAndAHalf", 4.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlastTest, APropComesLooseAndFliesAway) {
    SceneObject* crate = Box("Crate", {0, 0, 3.0f}, {1, 1, 1}, BodyLayers::SmallDynamic);
    auto* prop = crate->AddComponent<PseudoDynamicObject>();
    prop->BodyMass = 20;
    Steps(1);
    TakeExplosion({0, 0, 0}).Init(nullptr);
    // Loose as soon as Init returns. This is an ASSERT because the body read after the step is
    // there only for a prop that has become dynamic.
    ASSERT_TRUE(prop->AlreadyDynamic());
    Steps(1);
    EXPECT_GT(prop->OwnRigidbody()->Velocity().z, 5.0f);
}

struct ThrowCase {
    const char* name;
    bool changeHumanOnRagdoll;
};

class BlastThrowTest : public BlastTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(BlastThrowTest, PeopleAreThrownDownOnlyWhenTheExplosionChangesThemOnRagdolls) {
    Human& walker = Humanoid({0, 0, 3.0f});
    // Far more health than the blast's 100 can take, so a walker who falls does so because of the
    // setting and not by dying.
    walker.Health.Setup(1000.0f, 1000.0f);
    Steps(2);
    Explosion& e = TakeExplosion({0, 0.5f, 0});
    // Set between taking the copy and Init, since Init does all the work at once and a later
    // change would come too late.
    e.ChangeHumanOnRagdoll = GetParam().changeHumanOnRagdoll;
    e.Init(nullptr);
    EXPECT_LT(walker.Health.Current, 1000.0f) << "hurt either way";
    // A wake-uper is found only for a person who has been replaced by a ragdoll, so its presence
    // tells thrown from merely hurt.
    EXPECT_EQ(WakeUperOf(walker) != nullptr, GetParam().changeHumanOnRagdoll);
}

TEST_P(BlastThrowTest, AVehicleIsPushedAndTurnedOnlyWhenTheExplosionThrowsBodies) {
    SceneObject* car = SceneObject::Create("Car");
    // The car is put together while inactive and switched on only when body, shell and status are
    // in place.
    car->SetActive(false);
    car->GetTransform().SetPosition({0, 0.8f, 4.0f});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetMass(1000.0f);
    body->SetUseGravity(false);
    car->AddComponent<Game::Vehicle::DrivableVehicle>();
    SceneObject* shell = Box("Shell", {0, 0.8f, 4.0f}, {2.0f, 1.2f, 4.0f}, BodyLayers::BigDynamic);
    shell->GetTransform().SetParent(&car->GetTransform(), true);
    // The status sits on the shell while the Rigidbody is on the parent, so damage and push have
    // to reach two different objects.
    auto* status = shell->AddComponent<Game::Vehicle::VehicleStatus>();
    car->SetActive(true);
    status->Health.Setup(100000.0f, 100000.0f);
    Steps(1);
    // Level with the shell's centre and straight in line with it; a turn is expected all the same.
    Explosion& e = TakeExplosion({0, 0.8f, 0});
    e.ChangeHumanOnRagdoll = GetParam().changeHumanOnRagdoll;
    e.Init(nullptr);
    EXPECT_LT(status->Health.Current, 100000.0f) << "hurt either way";
    Steps(1);
    EXPECT_EQ(body->Velocity().z > 0.5f, GetParam().changeHumanOnRagdoll) << body->Velocity().z;
    EXPECT_EQ(Vec3::Magnitude(body->AngularVelocity()) > 0.01f, GetParam().changeHumanOnRagdoll);
}

INSTANTIATE_TEST_SUITE_P(Settings, BlastThrowTest,
                         ::testing::Values(ThrowCase{"Thrown", true}, ThrowCase{"OnlyHurt", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlastTest, EachBoneOfALivingRagdollTakesTheBlastTheHeadFiveTimes) {
    // Without gravity the ragdoll hangs where it is, and falling bones cannot change the distances
    // or add damage of their own.
    Physics::SetGravity(Vec3::Zero);
    Human& h = Humanoid({0, 0, 0});
    h.Health.Setup(100000.0f, 100000.0f);
    h.ReplaceOnRagdoll(true, false);
    RagdollWakeUper* w = WakeUperOf(h);
    ASSERT_NE(w, nullptr);
    Steps(1);
    auto* status = w->GetComponent<Game::Enemy::RagdollStatus>();
    const float before = status->Health.Current;
    // Far enough that every bone is at nearly the same distance: seven bones, one of them the
    // head, each at about half the damage.
    Explosion& e = TakeExplosion({0, 1.0f, -50.0f});
    // The bones of a thrown body lie on the small dynamic layer.
    e.AffectedLayerMask = LayerMask::Of(BodyLayers::SmallDynamic);
    e.Init(nullptr, 10.0f, 100.0f);
    const float taken = before - status->Health.Current;
    // Half of 10 is 5 a bone: six bones at 5 and the head at 5 * 5 make 55. The tolerance covers
    // bones a little nearer or farther, as one metre for all of them shifts the sum by 1.1.
    EXPECT_NEAR(taken, 0.5f * 10.0f * (6 + 5), 1.5f);
}

TEST_F(BlastTest, APooledCopyForgetsTheStrengthItsLastUserGaveIt) {
    // The box encloses the point of both blasts, so each hit arrives at full strength and shows
    // the maximum directly.
    HitRecorder& target = Target("Target", {0, 0, 0});
    Steps(1);
    Explosion& first = TakeExplosion({0, 0, 0});
    first.Init(nullptr, 500.0f, 3.0f, 9000.0f);
    EXPECT_FALSE(Out(first)) << "back in the pool before Init returns";
    Explosion& second = TakeExplosion({0, 0, 0});
    // The rest proves something only if it is the same object, hence ASSERT. Comparing addresses
    // works because the pool keeps the copy instead of destroying it.
    ASSERT_EQ(&second, &first) << "the same copy comes out again";
    // The template sets layer masks only, so these three are the values the class itself starts
    // with.
    EXPECT_FLOAT_EQ(second.MaxDamage, 100.0f);
    EXPECT_FLOAT_EQ(second.ExplosionRange, 10.0f);
    EXPECT_FLOAT_EQ(second.MaxForce, 1000.0f);
    second.Init(nullptr);
    ASSERT_EQ(target.hits.size(), 2u);
    EXPECT_NEAR(target.hits[0].damage, 500.0f, 1e-3f);
    EXPECT_NEAR(target.hits[1].damage, 100.0f, 1e-3f);
}

}  // namespace
