// The NPC's controllers: the swap and the alarm, the despawn outside the active sectors, the quiet
// walker's stopping and turning, the sidewalk pedestrian's turn back when blocked, the obstacle
// sensor's hold, a coward's flight, and the body driver's ground rule, turn and parameters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/DummyNPCSensor.h"
#include "game/npc/PedestrianHumanoidController.h"
#include "game/npc/SimpleHumanoidController.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/traffic/TrafficManager.h"
#include "tests/game/character/BodyFixture.h"
#include "tests/game/npc/NpcFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::AttackState;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::MeleeAttackState;
using Game::Character::CharacterController::RangedAttackState;
using Game::Enemy::ActionState;
using Game::Enemy::ActionType;
using Game::Enemy::BaseNPC;
using Game::Enemy::DummyNPCSensor;
using Game::Enemy::HumanoidStatusNPC;
using Game::Enemy::PedestrianHumanoidController;
using Game::Enemy::SimpleHumanoidController;
using Game::Enemy::SmartHumanoidAnimationController;
using Game::Enemy::SmartHumanoidController;
using Game::Traffic::RoadPoint;
using ControllerType = BaseNPC::NPCControllerType;

// A quiet walker that counts its set-ups.
struct CountingWalker : SimpleHumanoidController {
    // The counters tell a controller that was left alone from one shut down and set up again,
    // which the pointer alone could not show.
    int inits = 0, deinits = 0;
    void Init(BaseNPC& npc) override {
        ++inits;
        SimpleHumanoidController::Init(npc);
    }
    void DeInit() override {
        ++deinits;
        SimpleHumanoidController::DeInit();
    }
};

// Keeps something in the sensor while on.
struct Blocker : Component {
    Ref<DummyNPCSensor> sensor;
    bool on = true;
    // Reports its own collider straight to the sensor in each fixed step, with no physical
    // contact, so it makes no difference where the crate stands. Without a collider on the same
    // object nothing is reported.
    void FixedUpdate() override {
        Collider* self = GetComponent<Collider>();
        if (on && sensor && self) sensor->OnTriggerStay(*self);
    }
};

using Testing::NpcParameters;

// Registers a template for each controller and builds NPCs from parts; a test names the
// controllers its NPC may use, and a type left out has no link.
class NpcControllersTest : public Testing::BodyTest {
protected:
    void SetUp() override {
        // The body fixture comes first, as the relations and templates are added to the world it
        // prepares.
        BodyTest::SetUp();
        Factions();
        Template::Register("TestWalker", [](SceneObject& r) {
            auto* w = r.AddComponent<CountingWalker>();
            SceneObject* s = SceneObject::Create("Sensor");
            // A child of the template's root, so every copy of the walker brings its own sensor.
            s->GetTransform().SetParent(&r.GetTransform(), false);
            w->ObstacleSensor = s->AddComponent<DummyNPCSensor>();
        });
        Template::Register("TestSidewalker", [](SceneObject& r) {
            auto* w = r.AddComponent<PedestrianHumanoidController>();
            SceneObject* s = SceneObject::Create("Sensor");
            s->GetTransform().SetParent(&r.GetTransform(), false);
            w->ObstacleSensor = s->AddComponent<DummyNPCSensor>();
        });
        Template::Register("TestSmart", [](SceneObject& r) {
            auto* driver = r.AddComponent<SmartHumanoidAnimationController>();
            // Only objects on the Terrain layer count as ground, so a test must place its floors
            // and kerbs there.
            driver->GroundLayerMask = LayerMask::Of(Testing::BodyLayers::Terrain);
            r.AddComponent<SmartHumanoidController>()->AnimationController = driver;
        });
    }
    // A civilian NPC body on the ground: capsule, rigid body, animator with the NPC's parameters,
    // and the controllers named; its quiet controller is the first.
    HumanoidStatusNPC& Npc(const Vector3& at,
                           std::vector<std::pair<ControllerType, const char*>> links,
                           ActionType temper = ActionType::Coward,
                           const std::string& name = "Walker") {
        SceneObject* o = SceneObject::Create(name);
        // Switched off while the parts are added and linked, so that nothing wakes half connected.
        o->SetActive(false);
        o->SetLayer(Testing::BodyLayers::Character);
        o->GetTransform().SetPosition(at);
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        // Half of the height of 1.8, which puts the feet at the object's origin; the ground tests
        // depend on this.
        capsule->SetCenter({0, 0.9f, 0});
        auto* body = o->AddComponent<Rigidbody>();
        // Keeps collisions from tipping the capsule over; turning is left to the controllers.
        body->SetConstraints(FreezeRotation);
        auto* animator = o->AddComponent<Animator>();
        animator->SetController(NpcParameters());
        auto* npc = o->AddComponent<BaseNPC>();
        npc->NPCAnimator = animator;
        npc->NPCRigidbody = body;
        npc->SpecificNpcLinks = o->AddComponent<Game::Enemy::SpecificNPCLinks>();
        npc->SpecificNpcLinks->SmartActionType = temper;
        // The links point at the components on the templates, not at live controllers.
        for (auto [type, name] : links)
            npc->Controllers.push_back(
                {type, Template::Get(name)->GetComponent<Game::Enemy::BaseControllerNPC>()});
        // The first link is the quiet one, so links must hold at least one entry; front() on an
        // empty vector is undefined.
        npc->QuietControllerType = links.front().first;
        auto* status = o->AddComponent<HumanoidStatusNPC>();
        status->Faction = Faction::Civilian;
        status->MainCollider = capsule;
        npc->StatusNpc = status;
        o->SetActive(true);
        // Both are set up after the object is active and all references are in place, the status
        // before the root. On return the quiet controller is already current, so tests may fetch
        // it at once.
        status->Init();
        npc->Init();
        return *status;
    }
    static BaseNPC& Root(HumanoidStatusNPC& s) { return *s.BaseNPC.Get(); }
    // Null when the NPC has no controller or one of another class, so it also serves to ask which
    // kind is active.
    template <typename T>
    static T* Controller(HumanoidStatusNPC& s) {
        return dynamic_cast<T*>(Root(s).CurrentController());
    }
};

// ---------------------------------------------------------------------------------------------
// The swap

TEST_F(NpcControllersTest, AskingForTheActiveTypeGivesTheSameControllerUntouched) {
    HumanoidStatusNPC& npc = Npc({0, 0, 0}, {{ControllerType::Simple, "TestWalker"}});
    auto* walker = Controller<CountingWalker>(npc);
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(Root(npc).ChangeController(ControllerType::Simple), walker);
    Game::Enemy::BaseControllerNPC* out = nullptr;
    // The form with an out parameter must follow the same rule as the one that returns the
    // controller.
    Root(npc).ChangeController(ControllerType::Simple, out);
    EXPECT_EQ(out, walker);
    // The single set-up is the one from building the NPC; neither request added another.
    EXPECT_EQ(walker->inits, 1);
    EXPECT_EQ(walker->deinits, 0);
}

// The relation to a civilian decides the outcome: a friend leaves Simple in place, and a neutral
// already leads to Smart.
struct AlarmCase {
    const char* name;
    Faction disturber;
    ControllerType after;
};

class NpcAlarms : public NpcControllersTest, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(NpcAlarms, AFriendLeavesTheNpcQuietAnyoneElseMakesItFightOrFlee) {
    const AlarmCase& c = GetParam();
    HumanoidStatusNPC& npc = Npc(
        {0, 0, 0}, {{ControllerType::Simple, "TestWalker"}, {ControllerType::Smart, "TestSmart"}});
    auto& disturber = Body("Disturber", c.disturber, {0, 0, 5});
    npc.OnStatusAlarm(&disturber);
    EXPECT_EQ(Root(npc).CurrentControllerType(), c.after);
    // Null in the friendly case, so the target checks run only when the NPC has changed over.
    if (auto* smart = Controller<SmartHumanoidController>(npc)) {
        ASSERT_EQ(smart->PersonalTargets().size(), 1u);
        EXPECT_EQ(smart->PersonalTargets().front().Get(), &disturber);
        // The new controller is marked to give way to the quiet one once the trouble has passed.
        EXPECT_TRUE(smart->BackToDummyLogic());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NpcAlarms,
    ::testing::Values(AlarmCase{"FriendlyPolice", Faction::Police, ControllerType::Simple},
                      AlarmCase{"NeutralRednecks", Faction::Rednecks, ControllerType::Smart}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NpcControllersTest, AHitOnAWalkerWithoutACombatLinkSaysSoAndLeavesItWithout) {
    HumanoidStatusNPC& npc =
        Npc({0, 0, 0}, {{ControllerType::Simple, "TestWalker"}}, ActionType::Coward, "Bob");
    auto& hero = Body("Attacker", Faction::Gang, {0, 0, 3});
    // A hit raises the alarm by itself, which asks for the Smart controller that this NPC has no
    // link for.
    npc.OnHit(DamageType::Bullet, &hero, 5.0f, {0, 1, 0}, {0, 0, -1}, 0.0f);
    EXPECT_TRUE(log.Contains("Controller type 'Smart' for NPC 'Bob' not assigned!"));
    // The swap does not fall back to the walker it had, so the NPC is left standing without any
    // controller.
    EXPECT_EQ(Root(npc).CurrentController(), nullptr);
    EXPECT_EQ(Root(npc).CurrentControllerType(), ControllerType::None);
}

TEST_F(NpcControllersTest, AnNpcTakenOutsideTheActiveSectorsGoesBackWithinTwoSlowUpdates) {
    SceneObject* viewer = SceneObject::Create("Viewer");
    viewer->GetTransform().SetPosition({0, 0, 0});
    auto* sectors = SceneObject::Create("Sectors")->AddComponent<SectorManager>();
    sectors->SetViewer(&viewer->GetTransform());
    // Lets the grid wake around the viewer before the walkers are taken and the sectors queried.
    Steps(2);
    NPC& inside = Walker(Faction::Civilian, {0, 0, 0});
    // The viewer at the origin is in sector 55 and (480, 0, 480) is in 99, far outside the active
    // 44 to 66.
    NPC& outside = Walker(Faction::Civilian, {480, 0, 480});
    ASSERT_TRUE(sectors->IsInActiveSector({0, 0, 0}));
    ASSERT_FALSE(sectors->IsInActiveSector({480, 0, 480}));
    StepSeconds(0.9f);
    EXPECT_TRUE(outside.GetSceneObject().ActiveSelf()) << "not at once";
    // Together with the 0.9 s before, this makes 2.1 s, enough for two slow updates.
    StepSeconds(1.2f);
    EXPECT_FALSE(outside.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(inside.GetSceneObject().ActiveSelf());
}

// ---------------------------------------------------------------------------------------------
// Walking

struct StopCase {
    const char* name;
    Vector3 point;
    bool moving;
};

class WalkerStops : public NpcControllersTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(WalkerStops, AtItsStoppingDistanceOrOnThePointItStandsAndTurnsNowhere) {
    // There is no floor in this test, and a falling body would change its distance to the point.
    Physics::SetGravity(Vec3::Zero);
    HumanoidStatusNPC& npc = Npc({0, 0, 0}, {{ControllerType::Simple, "TestWalker"}});
    auto* walker = Controller<CountingWalker>(npc);
    walker->SetMovePoint(GetParam().point);
    Steps(1);
    EXPECT_EQ(walker->IsMoving(), GetParam().moving);
    EXPECT_EQ(Root(npc).NPCAnimator->GetBool("Walk"), GetParam().moving);
    // A point almost under the feet gives an offset close to zero; normalising it carelessly could
    // yield NaN, which would then spoil the rotation.
    const Vector3 f = npc.GetTransform().Forward();
    EXPECT_FALSE(std::isnan(f.x)) << "no direction made of nothing";
}

// The stopping distance of 1 m counts as reached, so 1.0 stands and 1.01 walks.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkerStops,
    ::testing::Values(StopCase{"ExactlyTheStoppingDistance", {1.0f, 0, 0}, false},
                      StopCase{"JustBeyond", {1.01f, 0, 0}, true},
                      StopCase{"UnderItsFeet", {0.001f, 0, 0.001f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NpcControllersTest, AWalkerFacingExactlyAwayStillTurnsToItsPoint) {
    Physics::SetGravity(Vec3::Zero);
    HumanoidStatusNPC& npc = Npc({0, 0, 0}, {{ControllerType::Simple, "TestWalker"}});
    // Exactly behind the walker, both ways round are equally short and the cross product of the
    // two directions is zero, so a turn built on it would never begin.
    Controller<CountingWalker>(npc)->SetMovePoint({0, 0, -10});
    Steps(1);
    // The first step must already turn by a visible amount; the 120 that follow must finish the
    // half turn to within two degrees.
    EXPECT_GT(Vec3::Angle(npc.GetTransform().Forward(), Vec3::Forward), 0.5f);
    Steps(120);
    EXPECT_LT(Vec3::Angle(npc.GetTransform().Forward(), Vec3::Back), 2.0f);
}

TEST_F(NpcControllersTest, ABlockedPedestrianTurnsBackOnTheFirstSlowUpdatePastFourSeconds) {
    Physics::SetGravity(Vec3::Zero);
    SceneObject::Create("Sectors")->AddComponent<SectorManager>();
    auto* traffic = SceneObject::Create("Traffic")->AddComponent<Game::Traffic::TrafficManager>();
    Game::Traffic::RoadGraph graph;
    RoadPoint* a = graph.Make();
    RoadPoint* b = graph.Make();
    a->Point = {0, 0, 0};
    b->Point = {0, 0, 30};
    a->LineCount = b->LineCount = 1;
    // Linked both ways, since the pedestrian needs a way from b back to a when it turns.
    a->RoadLinks.push_back({b});
    b->RoadLinks.push_back({a});
    graph.Points = {a, b};
    traffic->SetSidewalkGraph(std::move(graph));
    // The graph has been moved into the manager, so the points are fetched again from there and
    // the walker gets the ones the manager holds.
    a = traffic->SidewalkPoints()[0];
    b = traffic->SidewalkPoints()[1];

    HumanoidStatusNPC& npc = Npc({0, 0, 2}, {{ControllerType::Pedestrian, "TestSidewalker"}});
    auto* walker = Controller<PedestrianHumanoidController>(npc);
    auto* blocker = SceneObject::Create("Crate")->AddComponent<Blocker>();
    blocker->GetSceneObject().AddComponent<BoxCollider>();
    blocker->sensor = walker->ObstacleSensor;
    walker->InitPedestrianPath(a, b, 1);
    // Waits until the standing time is within a millisecond of 4 s, because summed float steps
    // need not hit it exactly. The limit of 500 steps ends the loop if the walker never stands
    // still.
    int steps = 0;
    while (walker->StayingTime() < 4.0f - 1e-3f && steps++ < 500) Steps(1);
    EXPECT_FALSE(walker->IsMoving());
    EXPECT_EQ(walker->CurrentToPoint(), b) << "4.0 s blocked keeps its way";
    // Long enough to reach the next slow update, which is where the turn is decided.
    StepSeconds(0.5f);
    EXPECT_EQ(walker->CurrentToPoint(), a) << "past 4 s it turns back";
    EXPECT_EQ(walker->CurrentFromPoint(), b);
    // The turn resets the count, and the blocker is still there, so nearly the whole 0.5 s has
    // been added again.
    EXPECT_NEAR(walker->StayingTime(), 0.5f, 1e-3f) << "counting again from the turn";
}

// A walkers' red light closes its crossing with a zone over the road: a pedestrian whose next
// segment runs through it waits at the kerb, past the four seconds that turn a blocked one back,
// and crosses once it goes; one already on the crossing walks on.
TEST_F(NpcControllersTest, APedestrianWaitsAtAClosedCrossingAndCrossesWhenItOpens) {
    Physics::SetGravity(Vec3::Zero);
    constexpr int ZoneLayer = 22;
    // The layer's number is this test's own choice; the controller knows the layer by this name,
    // so the name has to be set before the NPC is built.
    LayerTable::SetName(ZoneLayer, PedestrianHumanoidController::PseudoObstaclesLayerName);
    SceneObject::Create("Sectors")->AddComponent<SectorManager>();
    auto* traffic = SceneObject::Create("Traffic")->AddComponent<Game::Traffic::TrafficManager>();
    // Along the pavement to the kerb at b, then over the street to c.
    Game::Traffic::RoadGraph graph;
    RoadPoint* a = graph.Make();
    RoadPoint* b = graph.Make();
    RoadPoint* c = graph.Make();
    a->Point = {0, 0, 0};
    b->Point = {0, 0, 20};
    c->Point = {16, 0, 20};
    for (RoadPoint* p : {a, b, c}) p->LineCount = 1;
    a->RoadLinks.push_back({b});
    b->RoadLinks.push_back({a});
    // At b there are two ways on, back to a or over the street to c; the closed zone lies only on
    // the second.
    b->RoadLinks.push_back({c});
    c->RoadLinks.push_back({b});
    graph.Points = {a, b, c};
    traffic->SetSidewalkGraph(std::move(graph));
    a = traffic->SidewalkPoints()[0];
    b = traffic->SidewalkPoints()[1];
    c = traffic->SidewalkPoints()[2];
    SceneObject* zone = SceneObject::Create("CrossingClosed");
    zone->SetLayer(ZoneLayer);
    zone->GetTransform().SetPosition({8, 1, 20});
    auto* box = zone->AddComponent<BoxCollider>();
    // Centred at x = 8 and 12 m long, the zone spans x from 2 to 14 and z from 18.5 to 21.5. The
    // way from b to c runs through it, while the kerb at x = 0 stays clear.
    box->SetSize({12, 2, 3});
    // A trigger pushes nothing, so the pedestrian stops because it looks for the zone and not
    // because it runs into it.
    box->SetIsTrigger(true);

    // Standing at the kerb, at the end of its way along the pavement.
    HumanoidStatusNPC& npc = Npc({0, 0, 20}, {{ControllerType::Pedestrian, "TestSidewalker"}});
    auto* walker = Controller<PedestrianHumanoidController>(npc);
    walker->InitPedestrianPath(a, b, 1);
    // Well past the four seconds after which a blocked pedestrian would turn back.
    StepSeconds(6.0f);
    EXPECT_TRUE(walker->WaitingToCross());
    EXPECT_FALSE(walker->IsMoving());
    EXPECT_EQ(walker->CurrentToPoint(), b) << "waits, neither crossing nor turning back";
    // Waiting at a closed crossing does not count as standing blocked; otherwise the walker would
    // turn back to a during a long red light.
    EXPECT_FLOAT_EQ(walker->StayingTime(), 0.0f);

    zone->SetActive(false);
    // Long enough for the walker to look again, choose c and set off.
    StepSeconds(0.6f);
    EXPECT_FALSE(walker->WaitingToCross());
    EXPECT_EQ(walker->CurrentFromPoint(), b);
    EXPECT_EQ(walker->CurrentToPoint(), c) << "over the street on green";
    EXPECT_TRUE(walker->IsMoving());

    // The light turns red again while it is on the crossing: it walks on.
    zone->SetActive(true);
    // By now the zone lies across its path, yet the crossing is only checked before a segment is
    // entered, so the walker neither stops nor waits.
    StepSeconds(2.0f);
    EXPECT_EQ(walker->CurrentToPoint(), c);
    EXPECT_FALSE(walker->WaitingToCross());
}

TEST_F(NpcControllersTest, TheSensorHoldsTheWalkerForASecondAfterTheObstacleHasGone) {
    Physics::SetGravity(Vec3::Zero);
    HumanoidStatusNPC& npc = Npc({0, 0, 0}, {{ControllerType::Simple, "TestWalker"}});
    auto* walker = Controller<CountingWalker>(npc);
    walker->SetMovePoint({0, 0, 10});
    auto* blocker = SceneObject::Create("Crate")->AddComponent<Blocker>();
    blocker->GetSceneObject().AddComponent<BoxCollider>();
    blocker->sensor = walker->ObstacleSensor;
    // A few steps for the crate's reports to reach the sensor and stop the walker.
    Steps(5);
    EXPECT_FALSE(walker->IsMoving());
    // Only the reports stop; the crate remains. The hold runs from the last report, so the walker
    // still stands after 0.9 s and is off again by 1.1 s.
    blocker->on = false;
    StepSeconds(0.9f);
    EXPECT_FALSE(walker->IsMoving()) << "still held";
    StepSeconds(0.2f);
    EXPECT_TRUE(walker->IsMoving());
}

// ---------------------------------------------------------------------------------------------
// Combat

TEST_F(NpcControllersTest, AHitCowardRunsFromItsAttackerThenGoesBackToItsWalk) {
    Ground();
    HumanoidStatusNPC& npc = Npc(
        {0, 0, 0}, {{ControllerType::Simple, "TestWalker"}, {ControllerType::Smart, "TestSmart"}});
    // A walker's own material, which the fight's changes of friction must not take away.
    const auto walking = PhysicMaterial::Create("Walking", 0.0f, 0.0f, 0.0f);
    npc.MainCollider->SetSharedMaterial(walking);
    // Three metres behind the NPC, near enough to remain its target while it runs.
    auto& gangster = Body("Gangster", Faction::Gang, {0, 0, -3});
    npc.OnHit(DamageType::Bullet, &gangster, 5.0f, {0, 1, 0}, {0, 0, 1}, 0.0f);
    auto* smart = Controller<SmartHumanoidController>(npc);
    ASSERT_NE(smart, nullptr);
    // Decisions come every 0.5 s, so at least one has been made by now.
    StepSeconds(0.6f);
    EXPECT_EQ(smart->CurrentActionState(), ActionState::RunOut);
    EXPECT_EQ(smart->EnemyTarget(), &gangster);
    // Gone: the search delay runs down by one fixed step per decision (25 decisions of 0.5 s),
    // then three seconds of searching, then the walk again.
    gangster.GetSceneObject().SetActive(false);
    // The search delay takes 25 times 0.5 s, or 12.5 s, and the search ends near 15.5 s. At 14 s
    // the NPC is therefore searching, with no action but still under the Smart controller; 2.5 s
    // later it is past the end.
    StepSeconds(14.0f);
    EXPECT_EQ(Root(npc).CurrentControllerType(), ControllerType::Smart);
    EXPECT_EQ(smart->CurrentActionState(), ActionState::None);
    StepSeconds(2.5f);
    EXPECT_EQ(Root(npc).CurrentControllerType(), ControllerType::Simple);
    // Compares the pointer, so a copy with the same friction would not pass.
    EXPECT_EQ(npc.MainCollider->SharedMaterial(), walking) << "its own material again";
}

// ---------------------------------------------------------------------------------------------
// The body driver

class NpcDriverTest : public NpcControllersTest {
protected:
    // The Smart controller is the only link and so the quiet one too, which gives the driver from
    // the start without any alarm. The one step without gravity lets the parts start before the
    // body can fall.
    void SetUp() override {
        NpcControllersTest::SetUp();
        npc = &Npc({0, 0, 0}, {{ControllerType::Smart, "TestSmart"}});
        driver = Controller<SmartHumanoidController>(*npc)->AnimationController.Get();
        body = Root(*npc).NPCRigidbody.Get();
        animator = Root(*npc).NPCAnimator.Get();
        Physics::SetGravity(Vec3::Zero);
        Steps(1);
        Physics::SetGravity({0.0f, -9.81f, 0.0f});
    }
    // Between frames of 0.02 s.
    void Move(const SmartHumanoidAnimationController::Input& in) { driver->Move(in); }
    HumanoidStatusNPC* npc = nullptr;
    // These pointers belong to the NPC and its current controller, and hold only while that
    // controller stays.
    SmartHumanoidAnimationController* driver = nullptr;
    Rigidbody* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(NpcDriverTest, RisingAtTwoAndAHalfMetresASecondKeepsTheGroundFlagAndIsNotPulledDown) {
    Ground();
    Physics::SetGravity(Vec3::Zero);
    // The step brings the new ground into the physics world before the driver looks for it.
    Steps(1);
    body->SetPosition({0, 0.2f, 0});
    body->SetVelocity({0, 0, 0});
    Move({});
    // From 0.2 m up the ground is still within reach, so the flag is set here and can be seen to
    // be kept below.
    ASSERT_TRUE(driver->OnGround());
    EXPECT_FALSE(body->UseGravity()) << "held on the ground";

    // Thrown up out of the ray's reach: at 2.5 m/s the flag stays as it was.
    npc->GetTransform().SetPosition({0, 1.0f, 0});
    // The transform and the body are both moved, as no physics step runs before the driver reads
    // them.
    body->SetPosition({0, 1.0f, 0});
    body->SetVelocity({0, 2.5f, 0});
    Move({});
    EXPECT_TRUE(driver->OnGround()) << "kept from before";
    EXPECT_FLOAT_EQ(body->Position().y, 1.0f) << "not pulled down";
    // 2.5 m/s itself still counts as rising; at 2.4 the test for ground runs, finds nothing within
    // reach at 1 m, and gravity comes back.
    body->SetVelocity({0, 2.4f, 0});
    Move({});
    EXPECT_FALSE(driver->OnGround()) << "slower, the ground test runs and finds none";
    EXPECT_TRUE(body->UseGravity());
}

// The ground under the feet is the nearest solid box below; triggers on the ground's layers are
// passed by, whether they lie between the feet and the ground or alone.
TEST_F(NpcDriverTest, TheBodyStandsOnTheNearestSolidBoxBelowItAndNotOnATrigger) {
    struct Case {
        const char* name;
        bool ground;       // the ground's top at 0
        float kerbTop;     // a solid box's top, none when negative
        float triggerTop;  // a trigger's top, none when negative
        bool onGround;
        float drawnTo;  // the height the body is drawn down to
    };
    // The trigger's top at 0.19 lies just under the feet at 0.2, nearer than ground or kerb, so a
    // ray that accepted triggers would stop there. In the last case the body stays at 0.2, as
    // nothing solid draws it down.
    const Case cases[] = {
        {"on the ground", true, -1.0f, -1.0f, true, 0.0f},
        {"a trigger between the feet and the ground", true, -1.0f, 0.19f, true, 0.0f},
        {"on a kerb over the ground", true, 0.1f, -1.0f, true, 0.1f},
        {"a trigger over a kerb", true, 0.1f, 0.19f, true, 0.1f},
        {"only a trigger below", false, -1.0f, 0.19f, false, 0.2f},
    };
    Physics::SetGravity(Vec3::Zero);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SceneObject*> placed;
        if (c.ground) placed.push_back(Ground());
        // The box is 0.1 thick, so its centre is 0.05 under its top: a top of 0.1 makes it span
        // from 0 to 0.1. A negative top leaves the box out.
        if (c.kerbTop >= 0.0f)
            placed.push_back(
                Box("Kerb", {0, c.kerbTop - 0.05f, 0}, {2, 0.1f, 2}, Testing::BodyLayers::Terrain));
        if (c.triggerTop >= 0.0f) {
            SceneObject* t = Box("Trigger", {0, c.triggerTop - 0.02f, 0}, {2, 0.04f, 2},
                                 Testing::BodyLayers::Terrain);
            t->GetComponent<BoxCollider>()->SetIsTrigger(true);
            placed.push_back(t);
        }
        npc->GetTransform().SetPosition({0, 0.2f, 0});
        body->SetPosition({0, 0.2f, 0});
        body->SetVelocity({0, 0, 0});
        // Takes the boxes just placed into the physics world before the driver casts against them.
        Steps(1);
        // The body is drawn down a little with each call, so it takes many to settle. Its velocity
        // is cleared each time to leave only the driver's own pull, and the transform is copied by
        // hand because no physics step runs in this loop.
        for (int i = 0; i < 50; ++i) {
            body->SetVelocity({0, 0, 0});
            Move({});
            npc->GetTransform().SetPosition(body->Position());
        }
        EXPECT_EQ(driver->OnGround(), c.onGround);
        EXPECT_EQ(body->UseGravity(), !c.onGround);
        EXPECT_NEAR(body->Position().y, c.drawnTo, 1e-4f);
        // Removed and stepped out of the physics world, so that the next case does not stand on
        // this one's boxes.
        for (SceneObject* o : placed) Engine::DestroyImmediate(o);
        Steps(1);
    }
}

struct TurnCase {
    const char* name;
    float lookDegrees;
    bool turns;
};

class NpcAutoTurns : public NpcDriverTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(NpcAutoTurns, AStandingBodyTurnsByItselfOnlyToALookPointMoreThanAHundredDegreesAside) {
    Physics::SetGravity(Vec3::Zero);
    SmartHumanoidAnimationController::Input in;
    // A point 10 m away, turned about the vertical from straight ahead; a negative angle puts it
    // on the left.
    in.LookPos = Quat::AngleAxis(GetParam().lookDegrees, Vec3::Up) * Vector3(0, 0, 10);
    Move(in);
    // The turn amount and the real rotation must agree. Exactly 100 degrees does not turn, 101
    // does, and the sign is dropped because the limit holds on both sides.
    EXPECT_EQ(std::fabs(driver->TurnAmount()) > 0.0f, GetParam().turns);
    EXPECT_EQ(Vec3::Angle(npc->GetTransform().Forward(), Vec3::Forward) > 0.01f, GetParam().turns);
}

INSTANTIATE_TEST_SUITE_P(Cases, NpcAutoTurns,
                         ::testing::Values(TurnCase{"AtAHundred", 100.0f, false},
                                           TurnCase{"PastAHundred", 101.0f, true},
                                           TurnCase{"PastAHundredLeft", -120.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What one attack state must leave in the animator; meleeValue is the expected Melee parameter,
// even where the driver should not write it.
struct ParameterCase {
    const char* name;
    MeleeAttackState melee;
    RangedAttackState ranged;
    bool doMelee;
    int meleeValue;
    bool shoot, recharge;
};

class NpcAnimatorParameters : public NpcDriverTest,
                              public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(NpcAnimatorParameters, TheAttackStateReachesTheAnimator) {
    const ParameterCase& c = GetParam();
    // None of the melee cases expects -2, so finding it afterwards shows that a ranged state left
    // Melee untouched. Idle writes -1 and the first punch writes 0.
    animator->SetInteger("Melee", -2);
    SmartHumanoidAnimationController::Input in;
    in.CamMove = {0, 0, 0.5f};
    in.AttackState.MeleeAttackState = c.melee;
    in.AttackState.RangedAttackState = c.ranged;
    in.AttackState.RangedWeaponType = Game::Weapons::RangedWeaponType::Pistol;
    Move(in);
    EXPECT_EQ(animator->GetBool("DoMelee"), c.doMelee);
    EXPECT_EQ(animator->GetInteger("Melee"), c.meleeValue);
    EXPECT_EQ(animator->GetBool("RangedWeaponShoot"), c.shoot);
    EXPECT_EQ(animator->GetBool("RangedWeaponRecharge"), c.recharge);
    EXPECT_TRUE(animator->GetBool("IsMoving")) << "half forward";
    EXPECT_GT(animator->GetFloat("Forward"), 0.0f);
    // The pistol's type is checked only outside melee, since the melee cases make no demand on
    // that parameter.
    if (!c.doMelee) {
        EXPECT_EQ(animator->GetInteger("RangedWeaponType"),
                  static_cast<int>(Game::Weapons::RangedWeaponType::Pistol));
    }
}

// MeleeIdle is the case to watch: nothing is being struck, but the state is not None, so DoMelee
// is still set.
INSTANTIATE_TEST_SUITE_P(
    Cases, NpcAnimatorParameters,
    ::testing::Values(ParameterCase{"Shooting", MeleeAttackState::None, RangedAttackState::Shoot,
                                    false, -2, true, false},
                      ParameterCase{"Reloading", MeleeAttackState::None,
                                    RangedAttackState::Recharge, false, -2, false, true},
                      ParameterCase{"MeleeIdleStillMelee", MeleeAttackState::Idle,
                                    RangedAttackState::None, true, -1, false, false},
                      ParameterCase{"APunch", MeleeAttackState::PunchLeft1, RangedAttackState::None,
                                    true, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
