// The ragdoll's own life: hits on its bones, knocks against the world, a player's ragdoll that
// cannot come to rest, an NPC's get-up interrupted by a bullet, a get-up with no ground, and a
// drowned NPC's ragdoll afloat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/npc/RagdollDamageReciever.h"
#include "game/npc/RagdollDrowning.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Enemy::RagdollDamageReciever;
using Game::Enemy::RagdollDrowning;
using Game::Enemy::RagdollStatus;
using Testing::BodyLayers;

// Keeps the hips moving, so the ragdoll never comes to rest.
struct Restless : Component {
    // Tested on each physics step, so the component does nothing while the reference is unset.
    Ref<Rigidbody> hips;
    void FixedUpdate() override {
        // The velocity is written afresh on each physics step, so neither damping nor the pull of
        // the joints can bring the hips to rest. At 1 m/s along z they are some 10 m away after
        // ten seconds, which the forced get-up test below counts on.
        if (Rigidbody* h = hips.Get()) h->SetVelocity({0.0f, 0.0f, 1.0f});
    }
};

class RagdollLifeCycleTest : public Testing::BodyTest {
protected:
    // A ragdoll of its own standing in for the body at the position, its phase started.
    RagdollWakeUper& Phase(SceneObject& body, const Vector3& at, float health = 100.0f) {
        // The ragdoll is placed before its hips are looked up, and the wake-up object then hangs
        // from the hips with a zeroed local pose. It therefore lies exactly on them and moves with
        // them.
        SceneObject* r = Instantiate(*Template::Get(Testing::TestRagdollTemplate));
        r->GetTransform().SetPosition(at);
        Transform* hips = r->GetTransform().Find("metarig/hips");
        auto* wakeUper =
            pool->GetFromPool<RagdollWakeUper>(*Template::Get(Testing::TestWakeUperTemplate));
        wakeUper->GetTransform().SetParent(hips, false);
        wakeUper->GetTransform().SetLocalPositionAndRotation(Vec3::Zero, Quat::Identity);
        auto* entity = body.GetComponent<HitEntity>();
        // Defence and faction are read from the body's own HitEntity, so the body handed in must
        // carry one.
        wakeUper->Init(body, 100.0f, health, entity->Defence, entity->Faction);
        return *wakeUper;
    }
    static RagdollStatus& Status(RagdollWakeUper& w) { return *w.GetComponent<RagdollStatus>(); }
    // Looks a receiver up by the name of the object it sits on. A missing bone is recorded as a
    // failure and the first receiver is returned instead, since a reference has to be returned;
    // the list must therefore not be empty.
    static RagdollDamageReciever& Reciever(RagdollWakeUper& w, const char* bone) {
        for (const Ref<RagdollDamageReciever>& r : Status(w).DamageRecievers())
            if (r->GetSceneObject().Name() == bone) return *r;
        ADD_FAILURE() << "no receiver on " << bone;
        return *Status(w).DamageRecievers().front();
    }
    // The search starts at the root because the wake-up object hangs under the hips, and the bones
    // asked for here are not below it. The bone must exist and have a Rigidbody: neither is
    // tested.
    static Rigidbody& BoneBody(RagdollWakeUper& w, const char* bone) {
        return *w.GetTransform().Root().FindDeep(bone)->GetSceneObject().GetComponent<Rigidbody>();
    }
};

TEST_F(RagdollLifeCycleTest, TheMainBonesReceiveHitsAHeadFiveTimesWithAJoltOfTheDamageAsDealt) {
    Physics::SetGravity(Vec3::Zero);
    Human& h = Humanoid({0, 0, 0});
    h.ReplaceOnRagdoll(true, false);
    RagdollWakeUper* w = WakeUperOf(h);
    ASSERT_NE(w, nullptr);
    std::vector<std::string> names;
    for (const Ref<RagdollDamageReciever>& r : Status(*w).DamageRecievers())
        names.push_back(r->GetSceneObject().Name());
    // Sorted because the order in which the ragdoll lists its receivers is no part of the test;
    // the expected names are in the same order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"chest", "head", "hips", "shin.L", "shin.R",
                                               "upper_arm.L", "upper_arm.R"}));
    EXPECT_NE(Reciever(*w, "chest").RecieverSensor.Get(), nullptr) << "the chest carries a sensor";

    // The head multiplies the damage by five: 10 costs 50 of the 100 health. The jolt is reckoned
    // from the 10 as dealt, 10 / 20 = 0.5 m/s on the hips and 0.75 on the head. The direction
    // given is 2 long, yet the hips get 0.5, so its length does not count.
    Reciever(*w, "head").OnHit(DamageType::Bullet, nullptr, 10.0f, {0, 1.6f, 0}, {0, 0, 2}, 0.0f);
    EXPECT_FLOAT_EQ(Status(*w).Health.Current, 50.0f);
    EXPECT_FLOAT_EQ(h.Health.Current, 50.0f) << "the player's body loses as much at once";
    EXPECT_NEAR(BoneBody(*w, "head").Velocity().z, 0.75f, 1e-4f) << "0.5 m/s, half again";
    EXPECT_NEAR(BoneBody(*w, "hips").Velocity().z, 0.5f, 1e-4f);

    // The chest takes the damage unscaled, 50 to 10. Here 40 / 20 would be 2 m/s, but the jolt is
    // capped at 0.75, so the hips go from 0.5 to -0.25.
    Reciever(*w, "chest").OnHit(DamageType::Bullet, nullptr, 40.0f, {0, 1.3f, 0}, {0, 0, -1}, 0.0f);
    EXPECT_FLOAT_EQ(Status(*w).Health.Current, 10.0f);
    EXPECT_NEAR(BoneBody(*w, "hips").Velocity().z, 0.5f - 0.75f, 1e-4f) << "at most 15 / 20";
}

TEST_F(RagdollLifeCycleTest, ABoneKnockHurtsFromSixWhicheverWayRoundTheContactIsReported) {
    Physics::SetGravity(Vec3::Zero);
    Human& h = Humanoid({0, 0, 0});
    h.ReplaceOnRagdoll(true, false);
    RagdollWakeUper& w = *WakeUperOf(h);
    RagdollDamageReciever& shin = Reciever(w, "shin.L");
    SceneObject* wall = Box("Wall", {0, 0.5f, 1}, Vec3::One, BodyLayers::Terrain);
    SceneObject* crate = Box("Crate", {0, 0.5f, -1}, Vec3::One, BodyLayers::BigDynamic);
    // Fills in a collision by hand and calls the handler directly, so no physics step is needed.
    // Speed and normal have separate signs, because the same knock can be reported either way
    // round.
    auto knock = [&](SceneObject& other, float along, float normalSign) {
        Collision c;
        c.collider = other.GetComponent<Collider>();
        c.transform = &other.GetTransform();
        c.relativeVelocity = {0, 0, along};
        ContactPoint p;
        p.normal = {0, 0, normalSign};
        c.contacts.push_back(p);
        shin.OnCollisionEnter(c);
    };
    // Just under the threshold of 6, so nothing is lost.
    knock(*wall, 5.9f, 1);
    EXPECT_FLOAT_EQ(Status(w).Health.Current, 100.0f);
    // Speed and normal point against each other here, giving -8. The loss is the size of that
    // value, 100 to 92; with the sign kept, the health would have risen.
    knock(*wall, -8.0f, 1);
    EXPECT_FLOAT_EQ(Status(w).Health.Current, 92.0f) << "a knock never heals";
    h.Faction = Faction::Player;
    Status(w).Faction = Faction::Player;
    // At 20 this is far above the threshold, so it is the crate's layer and not the speed that
    // leaves the health at 92.
    knock(*crate, 20.0f, 1);
    EXPECT_FLOAT_EQ(Status(w).Health.Current, 92.0f) << "the hero's ragdoll ignores layer 13";

    // Getting up, the ragdoll no longer counts knocks against the scenery.
    w.SetRagdollWakeUpStatus(true);
    // Against the same wall 10 would have cost 10 health a moment ago.
    knock(*wall, 10.0f, 1);
    EXPECT_FLOAT_EQ(Status(w).Health.Current, 92.0f);
}

TEST_F(RagdollLifeCycleTest, APlayersRagdollThatCannotComeToRestForcesItsWayUpAfterTenSeconds) {
    Physics::SetGravity(Vec3::Zero);
    Human& h = Humanoid({0, 0, 0});
    h.ReplaceOnRagdoll(true, false);
    RagdollWakeUper& w = *WakeUperOf(h);
    auto* restless = w.GetSceneObject().AddComponent<Restless>();
    restless->hips = &BoneBody(w, "hips");
    // Where the drifting ragdoll will be when it loses patience.
    SceneObject* heavy = Box("Heavy", {4, 1, 10}, Vec3::One, BodyLayers::BigDynamic);
    // The crate is 4 m to the side of the hips' path along z, so the ragdoll does not run into it
    // and a push away from the ragdoll shows as speed along +x.
    Rigidbody* heavyBody = heavy->AddComponent<Rigidbody>();
    heavyBody->SetMass(50.0f);

    // Half a second past the limit there is still no damage: the limit is noticed at the next
    // check, not at the instant it passes.
    StepSeconds(10.5f);
    EXPECT_EQ(w.CurrentState, RagdollState::Ragdolled) << "never at rest, never up";
    EXPECT_FLOAT_EQ(Status(w).Health.Current, 100.0f);
    EXPECT_LT(Vec3::Magnitude(heavyBody->Velocity()), 0.01f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Status(w).Health.Current, 90.0f) << "10 damage at the check past 10 s";
    EXPECT_FLOAT_EQ(h.Health.Current, 90.0f);
    EXPECT_GT(heavyBody->Velocity().x, 0.01f) << "heavy things around are pushed away";
    // The checks come a second apart, so two more of them take 10 each, 90 to 70.
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Status(w).Health.Current, 70.0f) << "and again at every check";
    EXPECT_EQ(w.CurrentState, RagdollState::Ragdolled);

    Transform& forearm = *w.GetTransform().Root().FindDeep("forearm.L");
    // The forearm's rest rotation is the identity, so one call takes the 80 degrees down to 40.
    forearm.SetLocalRotation(Quat::Euler(80, 0, 0));
    Status(w).StraightenBones();
    EXPECT_NEAR(Quat::Angle(forearm.LocalRotation(), Quat::Identity), 40.0f, 0.1f)
        << "halfway back to the rest pose";
}

TEST_F(RagdollLifeCycleTest, ABulletOnAnNpcGettingUpWaitsForTheBlendToEndThenThrowsItDown) {
    Ground();
    NPC& npc = Walker(Faction::Civilian, {0, 0, 0});
    RagdollWakeUper& w = Phase(npc.GetSceneObject(), {0, 0, 0});
    // The phase has read the body by now, so it can be put away. It stays inactive until it is
    // handed back, which is what the last check looks at.
    npc.GetSceneObject().SetActive(false);
    EXPECT_FLOAT_EQ(Status(w).CanNotWakeUpSpeed(), RagdollStatus::CanNotWakeUpSpeedNpc);
    // Both loops share this counter, so a ragdoll that never changes state ends in a failed ASSERT
    // after about 400 steps instead of hanging the test.
    int steps = 0;
    while (w.CurrentState == RagdollState::Ragdolled && steps++ < 400) Steps(1);
    ASSERT_EQ(w.CurrentState, RagdollState::BlendToAnim);
    Status(w).OnHit(DamageType::Bullet, nullptr, 5.0f, {0, 0.2f, 0}, {1, 0, 0}, 0.0f);
    EXPECT_EQ(w.CurrentState, RagdollState::BlendToAnim) << "the blend goes on";
    while (w.CurrentState == RagdollState::BlendToAnim && steps++ < 400) Steps(1);
    ASSERT_EQ(w.CurrentState, RagdollState::Animated);
    // The same hit as before; only the state differs. During the blend it waits, and once the
    // ragdoll is animated it takes effect at once.
    Status(w).OnHit(DamageType::Bullet, nullptr, 5.0f, {0, 0.2f, 0}, {1, 0, 0}, 0.0f);
    EXPECT_EQ(w.CurrentState, RagdollState::Ragdolled) << "down again before the hand-back";
    // Time for a delayed hand-back to arrive; had the fall not called it off, the body would be
    // active again.
    StepSeconds(3.0f);
    EXPECT_FALSE(npc.GetSceneObject().ActiveSelf()) << "the cancelled hand-back never came";
}

TEST_F(RagdollLifeCycleTest, WithNoGroundUnderTheRagdollTheBodyGetsUpAtTheHeightOfItsHips) {
    Physics::SetGravity(Vec3::Zero);
    NPC& npc = Walker(Faction::Civilian, {0, 5, 0});
    RagdollWakeUper& w = Phase(npc.GetSceneObject(), {0, 5, 0});
    npc.GetSceneObject().SetActive(false);
    const Transform& hips = *w.GetTransform().Root().Find("metarig/hips");
    float lying = 0.0f;
    int steps = 0;
    while (w.CurrentState == RagdollState::Ragdolled && steps++ < 400) {
        // Read before the step, so after the loop it holds the height of the hips just before the
        // step in which the ragdoll began to get up.
        lying = hips.Position().y;
        Steps(1);
    }
    while (w.CurrentState != RagdollState::Animated && steps++ < 400) Steps(1);
    ASSERT_EQ(w.CurrentState, RagdollState::Animated);
    EXPECT_NEAR(w.GetTransform().Root().Position().y, lying, 0.01f)
        << "not dropped out of the world";
}

TEST_F(RagdollLifeCycleTest, AnNpcsRagdollInDeepWaterDiesAtOnceAndFloats) {
    SceneObject* water = Box("Pool", {0, 0, 0}, {20, 6, 20}, 4);
    // Shifts the 6 m deep box down so that its surface is at y = 0 and it reaches to -6, where the
    // bottom's upper face lies.
    water->GetComponent<BoxCollider>()->SetCenter({0, -3, 0});
    water->GetComponent<Collider>()->SetIsTrigger(true);
    SceneObject* bottom = Box("Bottom", {0, -6.5f, 0}, {20, 1, 20}, BodyLayers::Terrain);
    (void)bottom;
    NPC& npc = Walker(Faction::Civilian, {0, -4, 0});
    RagdollWakeUper& w = Phase(npc.GetSceneObject(), {0, -4, 0});
    npc.GetSceneObject().SetActive(false);
    // The drowning component is looked for on the ragdoll's root, not on the wake-up object under
    // the hips.
    SceneObject& root = w.GetTransform().Root().GetSceneObject();
    Transform& hips = *root.GetTransform().Find("metarig/hips");
    StepSeconds(0.6f);
    EXPECT_TRUE(npc.IsDead()) << "drowned at the first water check";
    auto* drowning = root.GetComponent<RagdollDrowning>();
    ASSERT_NE(drowning, nullptr);
    EXPECT_TRUE(drowning->IsInit());
    EXPECT_NEAR(drowning->WaterHight(), -1.6f, 1e-4f) << "the drowning depth under the surface";
    StepSeconds(3.0f);
    // The hips carry the limbs too: they bob a little under the height they are pulled to.
    float low = 0.0f, high = -100.0f;
    // The first sample replaces both starting values, as the hips are somewhere between -100 and
    // 0. The loop then keeps the extremes, so a ragdoll that sinks or shoots up for just a moment
    // fails too.
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        low = std::min(low, hips.Position().y);
        high = std::max(high, hips.Position().y);
    }
    EXPECT_GT(low, -2.8f) << "held afloat, far off the bottom at -6";
    EXPECT_LT(high, -1.0f);
}

}  // namespace
