// The health of city NPCs and drivers: knocks that hurt and knock over, the fast-throw check, a
// death by the hero's hand from the shot to the marked corpse, the pick-up left behind, hit boxes
// on body parts, the armoured driver, and a pool with no ragdoll left.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "game/character/interactions/Transformer.h"
#include "game/core/flow/GameManager.h"
#include "game/economy/PickUpManager.h"
#include "game/npc/BodyPartDamageReciever.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/RagdollDamageReciever.h"
#include "game/npc/RagdollDrowning.h"
#include "game/npc/RagdollMark.h"
#include "game/vehicles/DummyDriver.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::DamageType;
using Game::Enemy::BodyPartDamageReciever;
using Game::Enemy::DriverStatus;
using Game::Enemy::HumanoidStatusNPC;
using Game::Enemy::RagdollDamageReciever;
using Game::Enemy::RagdollDrowning;
using Game::Enemy::RagdollMark;
using Game::Enemy::RagdollStatus;
using Game::PickUps::PickUp;
using Testing::BodyLayers;

// Fixture for the health tests. It adds to BodyTest a walker that can fall, hand-made collisions,
// and lookups for the current ragdoll and for pooled objects in use. Collisions are passed
// straight to OnCollisionEnter, so each test sets the exact strength of a knock instead of
// depending on how the physics resolves a real contact.
class NpcHealthTest : public Testing::BodyTest {
protected:
    // A civilian that falls into the fixture's ragdoll and may get up again.
    NPC& Pedestrian(const Vector3& at) {
        NPC& npc = Walker(Faction::Civilian, at);
        // Both templates are set on the NPC itself. Tests that want a body which stays out of a
        // ragdoll take a plain Walker instead.
        npc.Ragdoll = Template::Get(Testing::TestRagdollTemplate);
        npc.RagdollWakeUper = Template::Get(Testing::TestWakeUperTemplate);
        return npc;
    }
    // A knock of the given signed value along the contact normal, from in front of an NPC
    // facing +z, or from behind it.
    static Collision Knock(SceneObject& other, float value, bool fromBehind) {
        // Velocity and normal lie on the z axis, so their dot product is exactly the given value.
        // A 15 from in front gives velocity -15 and normal -1, product 15; a -12 from in front
        // gives velocity -12 and normal +1, product -12.
        Collision c;
        c.collider = other.GetComponent<Collider>();
        c.transform = &other.GetTransform();
        const float along = fromBehind ? 1.0f : -1.0f;
        // The size alone goes into the velocity, so its direction still tells the side of the
        // blow; the sign of the value shows up only in the normal.
        c.relativeVelocity = {0, 0, along * std::fabs(value)};
        ContactPoint p;
        p.point = {0, 1, 0};
        // A negative value: the physics reported the normal the other way round.
        p.normal = {0, 0, value < 0 ? -along : along};
        c.contacts.push_back(p);
        return c;
    }
    static RagdollWakeUper* WakeUperOf(const HumanoidStatusNPC& npc) {
        // An NPC on its feet has no current ragdoll and gives null here, so callers assert on the
        // result before using it.
        SceneObject* r = npc.CurrentRagdoll();
        return r ? r->GetComponentInChildren<RagdollWakeUper>() : nullptr;
    }
    template <typename T>
    int InUse() const {
        // Only the returned count matters; the vector is scratch space with room for 64 entries.
        std::vector<T*> out(64);
        return pool->GetItemInUse<T>(std::span(out));
    }
};

// One knock and what it should cost: value is the signed speed along the normal that Knock builds,
// before any weighting, and damage is the health lost out of 100.
struct KnockCase {
    const char* name;
    int layer;
    bool fromBehind;
    float value;
    float damage;
};

class NpcKnocks : public NpcHealthTest, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(NpcKnocks, HurtFromTenCountingCarsAndBlowsFromBehindAndNeverHeal) {
    const KnockCase& c = GetParam();
    NPC& npc = Walker(Faction::Civilian, {0, 0, 0});
    // Keeps the NPC standing however hard the knock, so the case measures damage alone.
    npc.Ragdollable = false;
    // The box stands at z = 1 even for blows from behind; the side is carried by the velocity and
    // normal from Knock, not by where the box is.
    SceneObject* other = Box("Other", {0, 1, 1}, Vec3::One, c.layer);
    npc.OnCollisionEnter(Knock(*other, c.value, c.fromBehind));
    EXPECT_FLOAT_EQ(npc.Health.Current, 100.0f - c.damage);
    // A knock that is too weak leaves no promise about the last damage type, so it is checked only
    // when health was lost.
    if (c.damage > 0) {
        EXPECT_EQ(npc.LastDamageType, DamageType::Collision);
    }
}

// The limit of ten applies after the weighting. A car at 3 from behind counts 3 x 6 = 18 and hurts
// by 18, while the same car in front counts 3 x 3 = 9 and does nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, NpcKnocks,
    ::testing::Values(
        KnockCase{"TenHurts", BodyLayers::Terrain, false, 10.0f, 10.0f},
        KnockCase{"JustBelowTenDoesNot", BodyLayers::Terrain, false, 9.99f, 0.0f},
        KnockCase{"ACarFromBehindSixTimes", BodyLayers::BigDynamic, true, 3.0f, 18.0f},
        KnockCase{"ACarInFrontThreeTimes", BodyLayers::BigDynamic, false, 3.0f, 0.0f},
        KnockCase{"ANegativeValueHurtsByItsSize", BodyLayers::Terrain, false, -12.0f, 12.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the health through the whole fall: 100 - 15 = 85 moves into the ragdoll's status, a
// bullet there takes 5, and the NPC must stand up with 80.
TEST_F(NpcHealthTest, AHardKnockPutsTheNpcIntoARagdollThatGetsUpWhereItLiesWithItsHealth) {
    // The ragdoll needs something to come to rest on, since getting up starts only once it lies
    // still.
    Ground();
    NPC& npc = Pedestrian({0, 0, 0});
    SceneObject* wall = Box("Wall", {0, 1, 1}, Vec3::One, BodyLayers::Terrain);
    npc.OnCollisionEnter(Knock(*wall, 15.0f, false));
    RagdollWakeUper* w = WakeUperOf(npc);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(npc.GetSceneObject().ActiveSelf()) << "hidden while the ragdoll lies";
    EXPECT_EQ(Registry().LivingRagdollCount(), 1u);
    RagdollStatus& status = *w->GetComponent<RagdollStatus>();
    EXPECT_FLOAT_EQ(status.Health.Current, 85.0f);
    status.OnHit(DamageType::Bullet, nullptr, 5.0f, {0, 0.2f, 0}, {1, 0, 0}, 0.0f);

    // The cap of 400 steps keeps a ragdoll that never settles from hanging the test; the assert
    // after the loop then fails instead.
    int steps = 0;
    while (w->CurrentState == RagdollState::Ragdolled && steps++ < 400) Steps(1);
    ASSERT_EQ(w->CurrentState, RagdollState::BlendToAnim) << "at rest, it starts getting up";
    // The blend starts from the pose the ragdoll lies in and is done 0.05 + 0.5 s later.
    Transform& hips = *npc.GetRagdollHips();
    // Kept as a value before the next step, so that a jump of the hips to the animated pose on the
    // first blend frame would show.
    const Vector3 lying = hips.Position();
    Steps(1);
    EXPECT_LT(Vec3::Distance(hips.Position(), lying), 0.01f);
    // One step and 0.5 s stay short of the 0.55 s blend; the further 0.06 s carries it past the
    // end.
    StepSeconds(0.5f);
    EXPECT_EQ(w->CurrentState, RagdollState::BlendToAnim);
    StepSeconds(0.06f);
    EXPECT_EQ(w->CurrentState, RagdollState::Animated);

    StepSeconds(4.0f);
    EXPECT_TRUE(npc.GetSceneObject().ActiveSelf()) << "handed back after the get-up animation";
    EXPECT_FLOAT_EQ(npc.Health.Current, 80.0f) << "with the ragdoll's health";
    EXPECT_EQ(npc.CurrentRagdoll(), nullptr) << "the ragdoll went back to the pool";
    EXPECT_EQ(Registry().LivingRagdollCount(), 0u);
    // The NPC must reappear where the ragdoll ended up, which after this knock is still close to
    // the start.
    EXPECT_LT(Vec3::Distance(npc.GetTransform().Position(), {0, 0, 0}), 1.0f);
}

TEST_F(NpcHealthTest, AThrowFasterThanEightMetresASecondKnocksOverOnlyTwoSecondsAfterEnabling) {
    // Without gravity the NPC does not fall, so its speed is just the sideways movement made
    // below.
    Physics::SetGravity(Vec3::Zero);
    NPC& npc = Pedestrian({0, 0, 0});
    float x = 0.0f;
    // Moves the NPC step by step and stops as soon as it has a ragdoll. Adding 0.5 before the cast
    // rounds to the nearest step count, so 1.9 s gives 95 steps even if the division lands just
    // under. x lives outside the lambda, so the second flight goes on from where the first ended.
    auto fly = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f) && !npc.CurrentRagdoll();
             ++i) {
            // 0.24 m a step is 12 m/s, well over the limit of eight.
            x += 12.0f * 0.02f;
            npc.GetTransform().SetPosition({x, 0, 0});
            Steps(1);
        }
    };
    fly(1.9f);
    EXPECT_EQ(npc.CurrentRagdoll(), nullptr) << "too soon after enabling";
    // The two flights together last up to 3.1 s, so the two-second mark falls inside this one.
    fly(1.2f);
    EXPECT_NE(npc.CurrentRagdoll(), nullptr);
    EXPECT_FLOAT_EQ(npc.Health.Current, 100.0f) << "a throw alone does not hurt";
}

TEST_F(NpcHealthTest, TheHerosKillReportsTwoCrimesPaysLeavesAMarkedCorpseAndMoneyAndPoolsTheNpc) {
    Factions();
    Game::Character::CharacterController::Player& player = Hero({0, 0, -5});
    // At full health the player is not due a health pick-up, so the victim leaves money.
    player.Health.Setup(100.0f, 100.0f);
    Template::Register("TestCash",
                       [](SceneObject& r) { r.AddComponent<Game::PickUps::MoneyPickup>(); });
    SceneObject* pickups = SceneObject::Create("PickUps");
    // Kept inactive until the list is filled, so the manager never goes live with an empty one.
    pickups->SetActive(false);
    pickups->AddComponent<PickUpManager>()->Pickups.emplace_back(
        Template::Get("TestCash")->GetComponent<PickUp>());
    pickups->SetActive(true);
    Ground();
    NPC& npc = Pedestrian({0, 0, 0});
    npc.RagdollDestroyTime = 5.0f;
    int kills = 0;
    // Adds one only when the victim is this very NPC; a kill reported for another entity would
    // leave the count at zero.
    Registry().PlayerKillEvent.Add(
        Callback<HitEntity*>(&player, [&](HitEntity* victim) { kills += victim == &npc; }));

    // Leaves 60 of 100 health, so this hit is an attack without a kill and costs one point of
    // police relations.
    npc.OnHit(DamageType::Bullet, &player, 40.0f, {0, 1, 0}, {0, 0, 1}, 0.0f);
    EXPECT_FLOAT_EQ(FactionsManager::Instance().GetPlayerRelationsValue(Faction::Police), -1.0f)
        << "attacking a civilian the police protect";
    // 80 against the remaining 60 kills, and the killing hit costs a second point.
    npc.OnHit(DamageType::Bullet, &player, 80.0f, {0, 1, 0}, {0, 0, 1}, 0.0f);
    EXPECT_TRUE(npc.IsDead());
    EXPECT_FLOAT_EQ(FactionsManager::Instance().GetPlayerRelationsValue(Faction::Police), -2.0f);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Game::Character::PlayerInfoManager::Experience(), 100);
    EXPECT_FALSE(npc.GetSceneObject().ActiveSelf());
    EXPECT_EQ(pool->PrefabOf(&npc.GetSceneObject()), nullptr) << "back in the pool";
    EXPECT_EQ(InUse<Game::PickUps::MoneyPickup>(), 1);
    EXPECT_EQ(Registry().LivingRagdollCount(), 0u) << "a corpse is no living ragdoll";

    std::vector<Animator*> ragdolls(4);
    // The NPC itself has gone back, so the one pooled animator still in use must belong to the
    // corpse.
    ASSERT_EQ(pool->GetItemInUse<Animator>(std::span(ragdolls)), 1);
    SceneObject* corpse = &ragdolls[0]->GetSceneObject();
    EXPECT_NE(
        corpse->GetTransform().Find("metarig/hips")->GetSceneObject().GetComponent<RagdollMark>(),
        nullptr);

    // The dead take no more hits.
    const float health = npc.Health.Current;
    // The pooled NPC is inactive but still exists, so the reference stays usable for a hit after
    // death. Neither health nor the kill count may move.
    npc.OnHit(DamageType::Bullet, &player, 80.0f, {0, 1, 0}, {0, 0, 1}, 0.0f);
    EXPECT_FLOAT_EQ(npc.Health.Current, health);
    EXPECT_EQ(kills, 1);
    StepSeconds(5.5f);
    EXPECT_FALSE(corpse->ActiveSelf()) << "the corpse goes back after its destroy time";
}

TEST_F(NpcHealthTest, ALethalHeadshotOnALyingNpcEndsItsRagdollAsACorpse) {
    Physics::SetGravity(Vec3::Zero);
    NPC& npc = Pedestrian({0, 0, 0});
    // Puts the NPC down without a knock, so it enters the ragdoll with its full 100 health.
    npc.ReplaceOnRagdoll(true);
    RagdollWakeUper* w = WakeUperOf(npc);
    ASSERT_NE(w, nullptr);
    SceneObject* ragdoll = npc.CurrentRagdoll();
    RagdollDamageReciever* head = nullptr;
    // The receivers sit on the ragdoll's bones, so the head is found by the name of its object.
    for (const auto& r : w->GetComponent<RagdollStatus>()->DamageRecievers())
        if (r->GetSceneObject().Name() == "head") head = r.Get();
    ASSERT_NE(head, nullptr);
    // The head weighs five times: 20 x 5 = 100, just enough to kill from full health.
    head->OnHit(DamageType::Bullet, nullptr, 20.0f, {0, 1.6f, 0}, {0, 0, 1}, 0.0f);
    EXPECT_TRUE(npc.IsDead()) << "20 on the head counts 100";
    EXPECT_FALSE(npc.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(ragdoll->ActiveSelf()) << "the ragdoll stays as the corpse";
    EXPECT_EQ(Registry().LivingRagdollCount(), 0u);
    EXPECT_NE(
        ragdoll->GetTransform().Find("metarig/hips")->GetSceneObject().GetComponent<RagdollMark>(),
        nullptr);
}

TEST_F(NpcHealthTest, TheKillingDrowningCallLeavesTheCorpseAfloatAtTheHeightOfTheCallBefore) {
    Physics::SetGravity(Vec3::Zero);
    NPC& npc = Pedestrian({0, -3, 0});
    npc.Health.Current = 20.0f;
    npc.Drowning(-1.0f, 1.0f);
    EXPECT_FLOAT_EQ(npc.Health.Current, 8.0f) << "12 per call";
    EXPECT_TRUE(npc.IsInWater);
    // Kills, as 8 - 12 is below zero. The corpse takes the water height stored by the earlier
    // call, -1, and the NPC ends up holding the new one, -2.
    npc.Drowning(-2.0f, 1.0f);
    ASSERT_TRUE(npc.IsDead());
    std::vector<RagdollDrowning*> afloat(4);
    ASSERT_EQ(pool->GetItemInUse<RagdollDrowning>(std::span(afloat)), 1);
    EXPECT_FLOAT_EQ(afloat[0]->WaterHight(), -1.0f);
    EXPECT_FLOAT_EQ(npc.LastWaterHeight, -2.0f);
}

TEST_F(NpcHealthTest, WithNoRagdollLeftInThePoolTheNpcSaysSoAndStillDiesIntoThePool) {
    SceneObject& prefab = *Template::Get(Testing::TestRagdollTemplate);
    // Set up before the NPC asks for a ragdoll: nothing is made in advance, and a maximum of zero
    // keeps the pool from making one on demand.
    pool->InitPoolingPrefab(prefab, 0);
    pool->GetConfig(prefab)->MaximumCount = 0;
    NPC& npc = Pedestrian({0, 0, 0});
    npc.GetSceneObject().SetName("Walker7");
    npc.ReplaceOnRagdoll(true);
    EXPECT_TRUE(log.Contains("Current ragdoll for object Walker7 not inited!"));
    EXPECT_TRUE(npc.GetSceneObject().ActiveSelf()) << "stays on its feet";
    // Death must not depend on having a ragdoll: the NPC is still marked dead and hidden.
    npc.Die();
    EXPECT_TRUE(npc.IsDead());
    EXPECT_FALSE(npc.GetSceneObject().ActiveSelf());
}

// The player's health out of 100 and the two transformer switches decide the drop; the last three
// numbers are how many pick-ups of each kind should be in use afterwards.
struct DropCase {
    const char* name;
    float playerHealth;
    bool transformersGame;
    bool transformer;
    int health, energy, money;
};

class NpcDrops : public NpcHealthTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(NpcDrops, TheDeadLeaveAPickUpBesideThem) {
    const DropCase& c = GetParam();
    Hero().Health.Setup(c.playerHealth, 100.0f);
    Template::Register("TestCash",
                       [](SceneObject& r) { r.AddComponent<Game::PickUps::MoneyPickup>(); });
    Template::Register("TestEnergy",
                       [](SceneObject& r) { r.AddComponent<Game::PickUps::EnergyPickup>(); });
    // Registers one medkit for each pack size from 0 to 2. The size is captured by value because
    // the builder can run after the loop variable is gone.
    for (int size = 0; size < 3; ++size)
        Template::Register("TestMedkit" + std::to_string(size), [size](SceneObject& r) {
            r.AddComponent<Game::PickUps::HealthPickup>()->HealthPackType =
                static_cast<Game::PickUps::HealthPackType>(size);
        });
    SceneObject* services = SceneObject::Create("PickUps");
    services->SetActive(false);
    auto* manager = services->AddComponent<PickUpManager>();
    for (const char* kind : {"TestCash", "TestEnergy", "TestMedkit0", "TestMedkit1", "TestMedkit2"})
        manager->Pickups.emplace_back(Template::Get(kind)->GetComponent<PickUp>());
    services->SetActive(true);
    SceneObject::Create("Game")->AddComponent<Game::Managers::GameManager>()->IsTransformersGame =
        c.transformersGame;

    SceneObject* o = SceneObject::Create("Robot");
    // Inactive while it is put together, so the Transformer, if wanted, is already there when the
    // status component goes live.
    o->SetActive(false);
    if (c.transformer) o->AddComponent<Game::Character::Transformer>();
    auto* npc = o->AddComponent<HumanoidStatusNPC>();
    o->SetActive(true);
    npc->Initialization(true);
    npc->Die();
    EXPECT_EQ(InUse<Game::PickUps::HealthPickup>(), c.health);
    EXPECT_EQ(InUse<Game::PickUps::EnergyPickup>(), c.energy);
    EXPECT_EQ(InUse<Game::PickUps::MoneyPickup>(), c.money);
    std::vector<PickUp*> drops(4);
    // One case drops nothing, so the place is checked only when there is a pick-up to look at. The
    // robot stands unturned at the origin, which makes its right side (1, 0, 0).
    if (pool->GetItemInUse<PickUp>(std::span(drops)) > 0) {
        EXPECT_EQ(drops[0]->GetTransform().Position(), Vector3(1, 0, 0)) << "to its right";
    }
}

// The player's need comes first: at 25 of 100 even a transformer in a transformers game leaves
// health, while at 26 the same robot leaves energy. Energy takes both switches; a transformer
// outside such a game leaves money.
INSTANTIATE_TEST_SUITE_P(
    Cases, NpcDrops,
    ::testing::Values(DropCase{"APlayerAtAQuarterGetsHealth", 25.0f, true, true, 1, 0, 0},
                      DropCase{"ATransformerLeavesEnergy", 26.0f, true, true, 0, 1, 0},
                      DropCase{"APlainNpcOfATransformersGameNothing", 26.0f, true, false, 0, 0, 0},
                      DropCase{"APlainNpcMoney", 90.0f, false, false, 0, 0, 1},
                      DropCase{"ATransformerOutsideATransformersGameMoney", 90.0f, false, true, 0,
                               0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NpcHealthTest, AMissingPickUpKindIsReportedAndTheDeadStillGoBackToThePool) {
    NPC& npc = Walker(Faction::Civilian, {0, 0, 0});
    // No pick-ups are registered in this test, so the money drop finds nothing to spawn; that must
    // not cut the death short.
    npc.Die();
    EXPECT_TRUE(log.Contains("Pickup Money not assigned!"));
    EXPECT_FALSE(npc.GetSceneObject().ActiveSelf());
}

// damage is what the NPC should lose from a hit of 10 on the box.
struct PartCase {
    const char* name;
    DamageType type;
    float damage;
};

class BodyParts : public NpcHealthTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(BodyParts, AHitBoxWeightsEveryHitButMeleeAndLosesNothingItself) {
    const PartCase& c = GetParam();
    NPC& npc = Walker(Faction::Civilian, {0, 0, 0});
    auto& box = Body<BodyPartDamageReciever>("HeadBox", Faction::Civilian);
    // The box passes its hits on to this NPC, weighted by the factor below: a bullet of 10 costs
    // 20, a melee blow stays at 10.
    box.RerouteEntity = &npc;
    box.DamageCounter = 2.0f;
    box.OnHit(c.type, nullptr, 10.0f, {0, 1.7f, 0}, {0, 0, 1}, 0.0f);
    EXPECT_FLOAT_EQ(npc.Health.Current, 100.0f - c.damage);
    EXPECT_FLOAT_EQ(box.Health.Current, 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyParts,
                         ::testing::Values(PartCase{"Bullet", DamageType::Bullet, 20.0f},
                                           PartCase{"Explosion", DamageType::Explosion, 20.0f},
                                           PartCase{"Melee", DamageType::MeleeHit, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NpcHealthTest, AnArmouredCarsNpcDriverDiesOnlyFromInstantDamageAndStopsAtTheWheel) {
    Template::Register("TestDriverNpc", [](SceneObject& r) {
        auto* status = r.AddComponent<HumanoidStatusNPC>();
        status->Health.Max = 60.0f;
        status->Health.Current = 60.0f;
        status->Faction = Faction::Police;
    });
    // The driver is only a template on the dummy, and the proxy copies its faction and health from
    // there, so no driver NPC has to be spawned.
    SceneObject* seat = SceneObject::Create("Dummy");
    auto* dummy = seat->AddComponent<Game::Vehicle::DummyDriver>();
    dummy->DriverNPC = Template::Get("TestDriverNpc");
    auto* proxy = SceneObject::Create("DriverBox")->AddComponent<DriverStatus>();
    // false makes the car armoured; the second Init below passes true for a plain one.
    proxy->Init(seat, false);
    EXPECT_FALSE(proxy->IsPlayer);
    EXPECT_EQ(proxy->Faction, Faction::Police);
    EXPECT_FLOAT_EQ(proxy->Health.Current, 60.0f);
    // Each of these hits carries 100 against 60 health, so a single one getting through would
    // kill.
    for (DamageType t : {DamageType::Bullet, DamageType::Explosion, DamageType::Collision})
        proxy->OnHit(t, nullptr, 100.0f, Vec3::Zero, Vec3::Zero, 0.0f);
    EXPECT_FLOAT_EQ(proxy->Health.Current, 60.0f);
    proxy->OnHit(DamageType::Instant, nullptr, 100.0f, Vec3::Zero, Vec3::Zero, 0.0f);
    EXPECT_TRUE(proxy->IsDead());
    EXPECT_TRUE(dummy->DriverDead);

    // Init also revives a dead proxy: health is back at the template's 60, and the bullet takes 25
    // of it.
    proxy->Init(seat, true);
    proxy->OnHit(DamageType::Bullet, nullptr, 25.0f, Vec3::Zero, Vec3::Zero, 0.0f);
    EXPECT_FLOAT_EQ(proxy->Health.Current, 35.0f) << "in a plain car the bullet hurts";
}

}  // namespace
