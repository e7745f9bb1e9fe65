// The combat controller: whom it fights, how it decides twice a second, the chase on the
// navigation mesh, the weapon's reach against a target in the air, flight by temper, side-steps
// round obstacles, the aim it holds, the hero's new body; the boss's guns by health.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/character/sensors/CharacterSensor.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/RangedWeapon.h"
#include "game/core/flow/GameManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/economy/PickUp.h"
#include "game/economy/PickUpManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BossHumanoidController.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/DummyNPCSensor.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/NPCSensor.h"
#include "game/npc/SimpleHumanoidController.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/npc/SmartHumanoidCollisionTrigger.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/TalkingObject.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/game/character/BodyFixture.h"
#include "tests/game/npc/NpcFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::AttackState;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::NpcRelations;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerManager;
using Game::Character::CharacterController::PlayerRelations;
using Game::Character::CharacterController::RangedAttackState;
using Game::Character::CharacterController::Relations;
using Game::Enemy::ActionState;
using Game::Enemy::ActionType;
using Game::Enemy::BaseNPC;
using Game::Enemy::BossHumanoidController;
using Game::Enemy::HumanoidStatusNPC;
using Game::Enemy::ISmartHumanoidWeaponController;
using Game::Enemy::SmartHumanoidController;
using Game::Weapons::Weapon;
using Game::Weapons::WeaponArchetype;
using ControllerType = BaseNPC::NPCControllerType;
using SensorType = SmartHumanoidController::HumanoidSensorType;

// Anything that is not a RangedWeapon counts as holding one round, so a bat is never taken for
// empty by the searches below. The class decides here, not the Archetype field.
int AmmoOf(const Weapon& w) {
    const auto* gun = dynamic_cast<const Game::Weapons::RangedWeapon*>(&w);
    return gun ? gun->AmmoCount() : 1;
}

// The weapons of a test NPC: real weapons on child objects, an attack state the test scripts,
// and a record of what the controller asked for.
struct ScriptedWeapons : ISmartHumanoidWeaponController {
    std::vector<Ref<Weapon>> weapons;
    // Index into the weapon list, -1 for empty hands. CurrentWeapon tests just for the negative
    // value, so a test that sets it must keep it below the size of the list.
    int current = -1;
    // Set by the test and handed back unchanged by UpdateAttackState until the test sets it again;
    // the same goes for the ranged state.
    bool aim = false;
    RangedAttackState rangedState = RangedAttackState::None;
    // Counts draws by index, not draws by type, which is how the boss test notices a gun drawn a
    // second time.
    int indexSwitches = 0;
    std::vector<HitEntity*> attacked;

    void Init(BaseNPC&) override {}
    // Empties the hands but keeps the list, so the weapons are still there when the controller is
    // set up again.
    void DeInit() override { current = -1; }
    const std::vector<Ref<Weapon>>& WeaponList() const override { return weapons; }
    Weapon* CurrentWeapon() const override {
        return current >= 0 ? weapons[static_cast<size_t>(current)].Get() : nullptr;
    }
    // CanAttack simply repeats what the controller asked for. Whether an attack follows is thus up
    // to the controller's own test of reach and sight, which is what the tests look at.
    AttackState UpdateAttackState(bool attack) override {
        AttackState s;
        s.Aim = aim;
        s.RangedAttackState = rangedState;
        s.CanAttack = attack;
        return s;
    }
    void Attack(HitEntity* victim) override { attacked.push_back(victim); }
    // A weapon of the wanted type already in hand is kept without a look at its ammunition.
    // Otherwise the first loaded one in list order is taken, and when there is none the current
    // weapon stays and the answer is false.
    bool ActivateWeaponByType(WeaponArchetype archetype) override {
        if (CurrentWeapon() && CurrentWeapon()->Archetype == archetype) return true;
        for (size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i]->Archetype == archetype && AmmoOf(*weapons[i]) > 0) {
                current = static_cast<int>(i);
                return true;
            }
        return false;
    }
    // Unlike the choice by type, this takes an empty gun as well, and it counts a switch even when
    // the index is already the current one. An index outside the list changes nothing.
    bool ActivateWeaponByIndex(int index) override {
        if (index < 0 || index >= static_cast<int>(weapons.size())) return false;
        current = index;
        ++indexSwitches;
        return true;
    }
    // Empty hands and a bat count as supplied; the answer is false just for a ranged weapon with
    // no rounds.
    bool CheckCurrentWeaponAmmoExist() const override {
        const Weapon* w = CurrentWeapon();
        return !w || w->Archetype != WeaponArchetype::Ranged || AmmoOf(*w) > 0;
    }
};

// Keeps something inside the NPC's obstacle triggers named, on every physics step.
struct Obstacles : Component {
    std::vector<Ref<Game::Enemy::SmartHumanoidCollisionTrigger>> triggers;
    // Hands this object's collider straight to the triggers, as the physics would on an overlap.
    // The triggers made in the side-step test have no collider of their own, so their place in the
    // world does not matter.
    void FixedUpdate() override {
        Collider* self = GetComponent<Collider>();
        for (auto& t : triggers)
            if (t && self) t->OnTriggerStay(*self);
    }
};

using Testing::NpcParameters;

// Builds the combat part of a fighter on the template's root. The boss differs in the class of its
// controller alone; since that class derives from SmartHumanoidController, the rest of the wiring
// is shared.
void BuildFighter(SceneObject& r, bool boss) {
    auto* driver = r.AddComponent<Game::Enemy::SmartHumanoidAnimationController>();
    // The layers that count as ground: the terrain, and the fixed scenery on which the test walls
    // are put.
    driver->GroundLayerMask = LayerMask::Of(Testing::BodyLayers::Terrain) |
                              LayerMask::Of(Testing::BodyLayers::SimpleStatic);
    r.AddComponent<ScriptedWeapons>();
    r.AddComponent<NavMeshAgent>();
    SmartHumanoidController* c =
        boss ? r.AddComponent<BossHumanoidController>() : r.AddComponent<SmartHumanoidController>();
    c->AnimationController = driver;
}

// One entry of the hero's standing with a faction, already hostile. SetUp passes it on so that
// gang members treat the hero as an enemy.
PlayerRelations HatedBy(Faction faction) {
    PlayerRelations r;
    r.NpcFaction = faction;
    r.SetCurrentRelations(Relations::Hostile);
    return r;
}

class SmartControllerTest : public Testing::BodyTest {
protected:
    // Member initialisers run after the base fixture is constructed, so the world exists here. The
    // system is in place before SetUp registers a template or a test bakes a mesh.
    NavigationSystem& nav = world.AddSystem<NavigationSystem>();

    void SetUp() override {
        // The base set-up runs first and, in TearDown, the base comes last, so the steps in
        // between work on a world that is up.
        BodyTest::SetUp();
        // The gang hates the police, shrugs at civilians, and the hero is its enemy.
        Factions({{Faction::Gang, Faction::Police, Relations::Hostile},
                  {Faction::Gang, Faction::Civilian, Relations::Neutral}},
                 {HatedBy(Faction::Gang)});
        // The controller the NPC goes back to when it calms down. Its obstacle sensor sits on a
        // child object that keeps its local place under the walker.
        Template::Register("TestQuiet", [](SceneObject& r) {
            auto* w = r.AddComponent<Game::Enemy::SimpleHumanoidController>();
            SceneObject* s = SceneObject::Create("Sensor");
            s->GetTransform().SetParent(&r.GetTransform(), false);
            w->ObstacleSensor = s->AddComponent<Game::Enemy::DummyNPCSensor>();
        });
        Template::Register("TestFighter", [](SceneObject& r) { BuildFighter(r, false); });
        Template::Register("TestBoss", [](SceneObject& r) { BuildFighter(r, true); });
        Ground();
    }
    void TearDown() override {
        // The mesh data is held by NavMesh and not by this fixture, so without this the walls of
        // one test would still bend the paths of the next.
        NavMesh::RemoveAllNavMeshData();
        BodyTest::TearDown();
    }

    // The ground's navigation mesh, with the boxes given as walls.
    void BakeMesh(std::vector<NavMeshBuildSource> walls = {}) {
        NavMeshBuildSettings s;
        s.agentRadius = 0.4f;
        s.voxelSize = 0.25f;
        s.tileSize = 64;
        // A slab whose upper face is at y = 0, reaching from -30 to 30 on x and z. It is added
        // before the bounds are worked out, so they cover the ground as well as the walls.
        walls.push_back(NavMeshBuildSource::Box({0, -0.5f, 0}, {60, 1, 60}));
        std::string error;
        auto data = NavMeshBuilder::BuildNavMeshData(
            s, walls, NavMeshBuilder::CalculateBounds(walls), {}, &error);
        // A failed ASSERT leaves this helper only; the calling test goes on with the failure
        // recorded. It also keeps a null result away from AddNavMeshData.
        ASSERT_TRUE(data) << error;
        ASSERT_TRUE(NavMesh::AddNavMeshData(std::move(data)));
    }

    // A gang member in combat behaviour, its quiet walker to go back to.
    HumanoidStatusNPC& Fighter(const Vector3& at, ActionType temper = ActionType::Agressive,
                               const char* controller = "TestFighter") {
        // The name must be that of a template registered in SetUp: TestFighter by default,
        // TestBoss for the boss.
        return Testing::SpawnGangFighter(
            {.at = at, .temper = temper, .combatController = controller});
    }
    // The cast has to succeed, so this is for the time the combat controller is the current one.
    // Tests that switch to the simple controller hold on to a reference taken earlier.
    static SmartHumanoidController& Smart(HumanoidStatusNPC& s) {
        return *dynamic_cast<SmartHumanoidController*>(s.BaseNPC->CurrentController());
    }
    static ScriptedWeapons& Weapons(HumanoidStatusNPC& s) {
        return *dynamic_cast<ScriptedWeapons*>(Smart(s).WeaponController.Get());
    }
    // Hands the NPC the weapons, in order: a bat for false, a gun reaching `reach` for true.
    static void Arm(HumanoidStatusNPC& s, std::vector<bool> guns, float reach = 15.0f) {
        // Appends to the list and draws nothing, so the hands stay as they were. The place in the
        // vector becomes the weapon's index: {false, true, true, true} gives a bat at 0 and guns
        // at 1 to 3.
        ScriptedWeapons& w = Weapons(s);
        for (bool gun : guns) {
            SceneObject* o = SceneObject::Create(gun ? "Gun" : "Bat");
            o->GetTransform().SetParent(&w.GetTransform(), false);
            Weapon* weapon = nullptr;
            if (gun) {
                auto* g = o->AddComponent<Game::Weapons::RangedWeapon>();
                // The controller reads the guns' reach when it is set up, which for a freshly
                // spawned fighter has already happened. A test that wants this value used must
                // have the controller set up again.
                g->RangedFireDistanceNPC = reach;
                // Loaded, because ActivateWeaponByType passes over a gun without rounds.
                g->SetAmmoInCartridgeCount(10);
                weapon = g;
            } else {
                weapon = o->AddComponent<Game::Weapons::MeleeWeapon>();
                weapon->Archetype = WeaponArchetype::Melee;
            }
            w.weapons.emplace_back(weapon);
        }
    }
    // A target standing still: no body, no collider.
    HitEntity& Target(Faction faction, const Vector3& at, const std::string& name = "Target") {
        return Body(name, faction, at);
    }
    // Drops the height before normalising, so directions are compared as seen from above and a dot
    // product gives the cosine of the angle on the ground.
    static Vector3 Flat(Vector3 v) {
        v.y = 0.0f;
        return Vec3::Normalize(v);
    }
};

// ---------------------------------------------------------------------------------------------
// Whom it fights

struct FilterCase {
    const char* name;
    Faction faction;
    // Personal sends the target in through AddPersonalTarget, as one that hurt the NPC, instead of
    // as one merely seen. Maniac sets the flag that makes it fight neutrals too.
    bool personal, maniac;
    // Two separate hurdles: being listed among the primary targets, and being picked as the enemy.
    // A neutral who is just seen passes the first and fails the second.
    bool listed, chosen;
};

// WithParamInterface adds the parameter to the existing fixture, so TEST_P gets the same world,
// factions and helpers as the plain tests.
class TargetFilters : public SmartControllerTest,
                      public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TargetFilters, FriendsAreNeverListedAndOnlyEnemiesAreFoughtUnlessTheyCameThemselves) {
    const FilterCase& c = GetParam();
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    smart.IsFCKingManiac = c.maniac;
    HitEntity& target = Target(c.faction, {0, 0, 6});
    if (c.personal)
        smart.AddPersonalTarget(&target);
    else
        smart.AddTarget(&target);
    // Checked for personal targets too: a neutral who hit the NPC must appear among the primary
    // targets as well.
    EXPECT_EQ(smart.PrimaryTargets().size(), c.listed ? 1u : 0u);
    // Slightly more than the half second between decisions, so at least one has been made by the
    // time the enemy is read.
    StepSeconds(0.6f);
    EXPECT_EQ(smart.EnemyTarget(), c.chosen ? &target : nullptr);
    EXPECT_EQ(smart.CurrentActionState(), c.chosen ? ActionState::Enemy : ActionState::None);
}

// The last argument names each case after its name field. Google Test wants these names unique and
// without spaces or punctuation, so a new row needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetFilters,
    ::testing::Values(FilterCase{"Enemy", Faction::Police, false, false, true, true},
                      FilterCase{"NeutralSeen", Faction::Civilian, false, false, true, false},
                      FilterCase{"NeutralSeenByAManiac", Faction::Civilian, false, true, true,
                                 true},
                      FilterCase{"NeutralWhoHitIt", Faction::Civilian, true, false, true, true},
                      FilterCase{"Friend", Faction::Gang, false, false, false, false},
                      FilterCase{"FriendWhoHitIt", Faction::Gang, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmartControllerTest, NeitherItselfNorAPartOfItsBodyIsATarget) {
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    SceneObject* arm = SceneObject::Create("Arm");
    arm->GetTransform().SetParent(&npc.GetTransform(), false);
    auto* part = arm->AddComponent<HitEntity>();
    // Police would be a hostile target for a gang member, so it is the arm's place under the NPC
    // that keeps it off the list.
    part->Faction = Faction::Police;
    smart.AddTarget(&npc);
    smart.AddTarget(part);
    EXPECT_TRUE(smart.PrimaryTargets().empty());
}

TEST_F(SmartControllerTest, WhoeverHurtItComesBeforeANearerEnemyInSight) {
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    HitEntity& near = Target(Faction::Police, {0, 0, 3}, "Near");
    HitEntity& hurt = Target(Faction::Civilian, {0, 0, 9}, "Hurt");
    smart.AddTarget(&near);
    // The attacker is a civilian, whom the gang would ignore if it merely saw him, and he stands
    // three times as far off as the policeman. Being chosen can therefore come from the hit alone.
    npc.OnHit(Game::Character::CharacterController::DamageType::Bullet, &hurt, 5.0f, {0, 1, 0},
              {0, 0, -1}, 0.0f);
    StepSeconds(0.6f);
    EXPECT_EQ(smart.EnemyTarget(), &hurt);
}

TEST_F(SmartControllerTest, ItDecidesTwiceASecondNotOnEveryStep) {
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    HitEntity& far = Target(Faction::Police, {0, 0, 10}, "Far");
    smart.AddTarget(&far);
    // Step until a decision picks the first target: that is the start of a period.
    int steps = 0;
    while (smart.EnemyTarget() != &far && steps++ < 40) Steps(1);
    ASSERT_EQ(smart.EnemyTarget(), &far);
    // Added right after a decision, so a full period lies ahead. At 0.02 s a step, 24 steps make
    // 0.48 s and leave the old choice standing; the 25th completes the half second.
    HitEntity& near = Target(Faction::Police, {0, 0, 4}, "Near");
    smart.AddTarget(&near);
    Steps(24);
    EXPECT_EQ(smart.EnemyTarget(), &far) << "no decision before half a second";
    Steps(1);
    EXPECT_EQ(smart.EnemyTarget(), &near);
}

TEST_F(SmartControllerTest, TheHeroOutOfSightStaysATargetAnyoneElseIsForgotten) {
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    Player& hero = Hero({0, 0, 8});
    HitEntity& cop = Target(Faction::Police, {0, 0, 5});
    smart.AddTarget(&hero);
    smart.AddTarget(&cop);
    // The same call with the same flag for both, so what keeps one and drops the other is who the
    // target is.
    smart.RemoveTarget(&hero, true);
    smart.RemoveTarget(&cop, true);
    ASSERT_EQ(smart.PrimaryTargets().size(), 1u);
    EXPECT_EQ(smart.PrimaryTargets().front().Get(), &hero);
}

TEST_F(SmartControllerTest, WhenTheHeroChangesBodyTheNewBodyIsFollowed) {
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    Player& first = Hero({0, 0, 6});
    smart.AddPersonalTarget(&first);
    StepSeconds(0.6f);
    ASSERT_EQ(smart.EnemyTarget(), &first);
    // The switch: the old body is put away, the new one stands elsewhere.
    SceneObject* o = SceneObject::Create("Robot");
    o->GetTransform().SetPosition({4, 0, 4});
    auto* second = o->AddComponent<Player>();
    second->Faction = Faction::Player;
    second->Initialization(true);
    // The new body is registered before the old one is put away, so a controller that finds its
    // target gone can already learn who the hero is now.
    PlayerManager::Instance()->Player = second;
    first.GetSceneObject().SetActive(false);
    // One decision falls in this half second. It swaps the body in the personal list but leaves
    // the chosen enemy as it was; the decision in the next half second then picks the new body.
    StepSeconds(0.5f);
    EXPECT_EQ(smart.EnemyTarget(), &first) << "still chosen in the step that finds it gone";
    // One entry, not two: the new body takes the place of the old one.
    ASSERT_EQ(smart.PersonalTargets().size(), 1u);
    EXPECT_EQ(smart.PersonalTargets().front().Get(), second);
    StepSeconds(0.5f);
    EXPECT_EQ(smart.EnemyTarget(), second);
}

// ---------------------------------------------------------------------------------------------
// The fight

TEST_F(SmartControllerTest, ItChasesAlongThePathRoundAWallNotStraightAtTheTarget) {
    // A wall across the straight line, open at its +x end.
    BakeMesh({NavMeshBuildSource::Box({-4, 1.5f, 5}, {16, 3, 1})});
    // The wall is needed twice. The copy in the mesh bends the path, and this one with a collider
    // blocks the line of sight, without which the NPC might count the target as seen.
    Box("Wall", {-4, 1.5f, 5}, {16, 3, 1}, Testing::BodyLayers::SimpleStatic);
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    HitEntity& cop = Target(Faction::Police, {0, 0, 10});
    smart.AddTarget(&cop);
    StepSeconds(0.7f);
    ASSERT_TRUE(smart.MovesToDestination());
    EXPECT_FALSE(smart.AttacksEnemy()) << "out of reach and out of sight";
    // The wall covers x from -12 to 4, so its near end lies ahead and to the right. The straight
    // line to the target has an x of 0, while the way round the end leans clearly towards +x.
    const Vector3 way = Flat(smart.LastInput().CamMove);
    EXPECT_GT(way.x, 0.5f) << "heads for the wall's open end";
}

TEST_F(SmartControllerTest, InReachAndInSightItAttacksAndStopsWithinItsFollowDistance) {
    BakeMesh();
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    Arm(npc, {false});
    SmartHumanoidController& smart = Smart(npc);
    // With no gun drawn the melee reach applies; the follow distance checked below is derived from
    // it.
    ASSERT_FLOAT_EQ(smart.AttackDistance(), smart.MeleeAttackDistance);
    HitEntity& cop = Target(Faction::Police, {0, 0, 1.2f});
    smart.AddTarget(&cop);
    StepSeconds(0.7f);
    EXPECT_TRUE(smart.AttacksEnemy());
    EXPECT_FALSE(smart.MovesToDestination()) << "1.2 m is within 3.4 - 2 m";
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(Weapons(npc).attacked.empty());
    EXPECT_EQ(Weapons(npc).attacked.back(), &cop);
    // It still faces its target: the turn on the spot.
    EXPECT_GT(Vec3::Dot(Flat(smart.LastInput().CamMove), Vec3::Forward), 0.99f);
}

struct AirCase {
    const char* name;
    float height;
    // The reach expected after the rule for targets in the air: 15 m as it is, or 30 m doubled.
    float attackDistance;
    bool attacks, moves;
};

class AirTargets : public SmartControllerTest, public ::testing::WithParamInterface<AirCase> {};

TEST_P(AirTargets, ATargetAMetreOrMoreAboveTheGroundDoublesTheGunsReach) {
    const AirCase& c = GetParam();
    BakeMesh();
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    Arm(npc, {false, true}, 15.0f);
    // The bat is first in the list and nothing is in hand yet, so the gun has to be drawn for its
    // reach to apply.
    ASSERT_TRUE(Weapons(npc).ActivateWeaponByType(WeaponArchetype::Ranged));
    SmartHumanoidController& smart = Smart(npc);
    // The target is 14 m away on the ground. At 2 m up the real distance is about 14.1 m, inside
    // the doubled follow distance of 30 - 2 = 28 m. At 35 m up it is about 37.7 m, beyond even the
    // doubled reach.
    HitEntity& cop = Target(Faction::Police, {0, c.height, 14});
    smart.AddTarget(&cop);
    StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(smart.AttackDistance(), c.attackDistance);
    EXPECT_EQ(smart.AttacksEnemy(), c.attacks);
    EXPECT_EQ(smart.MovesToDestination(), c.moves);
    // The same for every row: however high the target hovers, the position the NPC works with is
    // the ground point below it.
    EXPECT_NEAR(smart.EnemyTargetPosition().y, 0.0f, 0.01f) << "the ground under the target";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AirTargets,
    ::testing::Values(
        // 14 m is within 15 m but beyond the follow distance of 13 m: it shoots as it goes.
        AirCase{"OnTheGround", 0.0f, 15.0f, true, true},
        // Within the doubled follow distance it stands and shoots.
        AirCase{"TwoMetresUp", 2.0f, 30.0f, true, false},
        // Higher than the reach itself: no walking under it, and out of reach.
        AirCase{"HigherThanTheReach", 35.0f, 30.0f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmartControllerTest, WithNothingUnderTheTargetItsOwnPositionStandsForTheGround) {
    // The ground ends at x = 50: the target hovers past its edge.
    HumanoidStatusNPC& npc = Fighter({45, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    // Six metres past the edge and 11 m from the NPC, so a search straight down from it finds no
    // ground.
    HitEntity& cop = Target(Faction::Police, {56, 0.5f, 0});
    smart.AddTarget(&cop);
    StepSeconds(0.7f);
    ASSERT_EQ(smart.CurrentActionState(), ActionState::Enemy);
    // The fall-back keeps the target's own height, 0.5, instead of setting it to the ground's.
    EXPECT_NEAR(Vec3::Distance(smart.EnemyTargetPosition(), {56, 0.5f, 0}), 0.0f, 1e-4f);
    // It looks at the target, not at the world's origin behind it.
    EXPECT_GT(smart.LastInput().LookPos.x, 50.0f);
}

struct TemperCase {
    const char* name;
    ActionType temper;
    // A share of full health. For a neutral NPC the bound is strict: at 0.31 it still fights, at
    // exactly 0.3 it runs. An aggressive one fights on even at 0.05.
    float healthShare;
    ActionState state;
};

class Tempers : public SmartControllerTest, public ::testing::WithParamInterface<TemperCase> {};

TEST_P(Tempers, CowardsRunAggressiveOnesFightNeutralOnesFightWhileAboveThreeTenthsOfTheirHealth) {
    const TemperCase& c = GetParam();
    HumanoidStatusNPC& npc = Fighter({0, 0, 0}, c.temper);
    // Set before the target is added, so the first decision with an enemy in view already sees
    // this health.
    npc.Health.Current = c.healthShare * npc.Health.Max;
    SmartHumanoidController& smart = Smart(npc);
    smart.AddTarget(&Target(Faction::Police, {0, 0, 6}));
    StepSeconds(0.6f);
    EXPECT_EQ(smart.CurrentActionState(), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tempers,
    ::testing::Values(
        TemperCase{"Coward", ActionType::Coward, 1.0f, ActionState::RunOut},
        TemperCase{"AggressiveNearlyDead", ActionType::Agressive, 0.05f, ActionState::Enemy},
        TemperCase{"NeutralAboveThreeTenths", ActionType::Neutral, 0.31f, ActionState::Enemy},
        TemperCase{"NeutralAtThreeTenths", ActionType::Neutral, 0.3f, ActionState::RunOut}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmartControllerTest, AFleeingNpcSprintsAwayFromItsEnemyThenRuns) {
    HumanoidStatusNPC& npc = Fighter({0, 0, 0}, ActionType::Coward);
    SmartHumanoidController& smart = Smart(npc);
    smart.AddTarget(&Target(Faction::Police, {0, 0, 6}));
    StepSeconds(0.6f);
    ASSERT_EQ(smart.CurrentActionState(), ActionState::RunOut);
    EXPECT_LT(Flat(smart.LastInput().CamMove).z, -0.9f) << "away from the enemy";
    // The sprint is 2.5 times the running speed, and the speed is carried by the length of the
    // movement input.
    EXPECT_NEAR(Vec3::Magnitude(smart.LastInput().CamMove), smart.RunSpeed * 2.5f, 1e-3f);
    // The flight began with a decision somewhere in the first 0.6 s, so two more seconds end after
    // the 2 s sprint wherever in that time it started.
    StepSeconds(2.0f);
    EXPECT_NEAR(Vec3::Magnitude(smart.LastInput().CamMove), smart.RunSpeed, 1e-3f)
        << "the sprint lasts its 2 s";
}

struct SideStepCase {
    const char* name;
    // The triggers that report an obstacle, in no special order. An empty front lets the NPC walk
    // straight on, whatever its sides report.
    std::vector<SensorType> touching;
    float side;  // +1 right, -1 left, 0 straight on
};

class SideSteps : public SmartControllerTest, public ::testing::WithParamInterface<SideStepCase> {};

// Right is the first choice and also the last resort: with all three sides reported the NPC still
// goes right. It turns left in one case, when the front and the right are blocked and the left is
// free.
TEST_P(SideSteps, BlockedAheadItStepsRightUnlessOnlyTheRightIsBlockedToo) {
    const SideStepCase& c = GetParam();
    BakeMesh();
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    // Far enough off that the NPC is still walking when the obstacles appear; a standing NPC would
    // show no side-step.
    smart.AddTarget(&Target(Faction::Police, {0, 0, 20}));
    StepSeconds(0.6f);
    ASSERT_TRUE(smart.MovesToDestination());
    // The crate stands clear of the straight line to the target, so it cannot turn the NPC by
    // itself. What counts is its collider, handed to the triggers.
    SceneObject* crate = Box("Crate", {3, 0.5f, 3}, {1, 1, 1}, Testing::BodyLayers::SmallDynamic);
    auto* obstacles = crate->AddComponent<Obstacles>();
    for (SensorType type : c.touching) {
        auto* t = SceneObject::Create("Trigger")
                      ->AddComponent<Game::Enemy::SmartHumanoidCollisionTrigger>();
        t->SensorType = type;
        t->HumanoidController = &smart;
        obstacles->triggers.emplace_back(t);
    }
    // Time for the triggers to be told of the crate and for the controller to act on it.
    Steps(2);
    const Vector3 way = Flat(smart.LastInput().CamMove);
    // The share of the movement along the NPC's right: about 1 for a step right, -1 for a step
    // left, 0 straight on. Multiplying by the expected side lets one comparison serve both
    // directions.
    const float side = Vec3::Dot(way, Vec3::Normalize(npc.GetTransform().Right()));
    if (c.side == 0.0f)
        EXPECT_NEAR(side, 0.0f, 0.2f);
    else
        EXPECT_GT(side * c.side, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SideSteps,
    ::testing::Values(SideStepCase{"NothingAhead", {SensorType::Left, SensorType::Right}, 0.0f},
                      SideStepCase{"AheadOnly", {SensorType::Front}, 1.0f},
                      SideStepCase{"AheadAndRight", {SensorType::Front, SensorType::Right}, -1.0f},
                      SideStepCase{"AheadAndLeft", {SensorType::Front, SensorType::Left}, 1.0f},
                      SideStepCase{"AheadAndBothSides",
                                   {SensorType::Front, SensorType::Left, SensorType::Right},
                                   1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmartControllerTest, NeitherItsOwnBodyNorAnotherSensorBlocksItsWay) {
    BakeMesh();
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    smart.AddTarget(&Target(Faction::Police, {0, 0, 20}));
    StepSeconds(0.6f);
    ASSERT_TRUE(smart.MovesToDestination());
    SceneObject* sensor = SceneObject::Create("OtherSensor");
    auto* sphere = sensor->AddComponent<SphereCollider>();
    // Being a trigger is what makes this collider count as another sensor and not as an obstacle.
    sphere->SetIsTrigger(true);
    auto* front = npc.GetSceneObject().AddComponent<Game::Enemy::SmartHumanoidCollisionTrigger>();
    front->HumanoidController = &smart;
    for (int i = 0; i < 3; ++i) {
        // Reported again before each of three steps, so an obstacle wrongly accepted would have
        // time to show in the movement.
        front->OnTriggerStay(*npc.MainCollider.Get());
        front->OnTriggerStay(*sphere);
        Steps(1);
    }
    const Vector3 way = Flat(smart.LastInput().CamMove);
    EXPECT_NEAR(Vec3::Dot(way, Vec3::Normalize(npc.GetTransform().Right())), 0.0f, 0.2f);
}

TEST_F(SmartControllerTest, ItKeepsAimingForTwoSecondsAfterItsWeaponStopsAskingForAim) {
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    ScriptedWeapons& weapons = Weapons(npc);
    weapons.aim = true;
    Steps(5);
    ASSERT_TRUE(smart.LastInput().AttackState.Aim);
    weapons.aim = false;
    // 1.9 s and then 2.1 s lie on either side of the two-second hold, so both too short and too
    // long a hold fail.
    StepSeconds(1.9f);
    EXPECT_TRUE(smart.LastInput().AttackState.Aim);
    StepSeconds(0.2f);
    EXPECT_FALSE(smart.LastInput().AttackState.Aim);
}

TEST_F(SmartControllerTest, AFriendInTheLineOfFireMakesItStrafeForASecond) {
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    ScriptedWeapons& weapons = Weapons(npc);
    weapons.aim = true;
    weapons.rangedState = RangedAttackState::ShootInFriendly;
    Steps(2);
    // The friend is out of the way again at once, so the strafing seen from here on comes from the
    // controller's own timer and not from a state that is still reported.
    weapons.rangedState = RangedAttackState::Idle;
    Steps(1);
    // Compared with zero alone, because either side will do.
    EXPECT_NE(smart.LastInput().InputMove.x, 0.0f);
    StepSeconds(1.1f);
    EXPECT_EQ(smart.LastInput().InputMove.x, 0.0f);
}

TEST_F(SmartControllerTest, AGunWithNothingLeftIsSwappedForTheBat) {
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    Arm(npc, {false, true});
    SmartHumanoidController& smart = Smart(npc);
    ScriptedWeapons& weapons = Weapons(npc);
    ASSERT_TRUE(weapons.ActivateWeaponByType(WeaponArchetype::Ranged));
    // The cast relies on the ASSERT above, which made sure a gun is in hand. With no rounds in it
    // CheckCurrentWeaponAmmoExist turns false, and the bat is the one weapon left that AmmoOf
    // counts as usable.
    static_cast<Game::Weapons::RangedWeapon*>(weapons.CurrentWeapon())->SetAmmoInCartridgeCount(0);
    Steps(1);
    ASSERT_NE(weapons.CurrentWeapon(), nullptr);
    EXPECT_EQ(weapons.CurrentWeapon()->Archetype, WeaponArchetype::Melee);
    // The reach has to follow the swap; a bat used with the gun's reach would swing from metres
    // away.
    EXPECT_FLOAT_EQ(smart.AttackDistance(), smart.MeleeAttackDistance);
}

TEST_F(SmartControllerTest, ItTakesTheReachOfTheLastGunItCarries) {
    // Written into the template before the fighter is spawned. It is shorter than both guns, so
    // the 25 expected at the end cannot be a value left from the start.
    Template::Get("TestFighter")->GetComponent<SmartHumanoidController>()->RangeAttackDistance =
        15.0f;
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    // The guns get 22 m, then the second one 25 m, so the result tells the last gun from the
    // first.
    Arm(npc, {true, true}, 22.0f);
    static_cast<Game::Weapons::RangedWeapon*>(Weapons(npc).weapons[1].Get())
        ->RangedFireDistanceNPC = 25.0f;
    // Its next set-up reads the guns.
    npc.BaseNPC->ChangeController(ControllerType::Simple);
    // Going to the simple controller and back runs the set-up again, this time with the guns in
    // the list; Init and DeInit of the scripted weapons leave that list alone.
    npc.BaseNPC->ChangeController(ControllerType::Smart);
    EXPECT_FLOAT_EQ(Smart(npc).RangeAttackDistance, 25.0f);
}

TEST_F(SmartControllerTest, ALostEnemyIsSearchedForThenTheNpcCalmsDown) {
    BakeMesh();
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    HitEntity& cop = Target(Faction::Police, {0, 0, 5});
    smart.AddPersonalTarget(&cop);
    smart.InitBackToDummyLogic();
    StepSeconds(0.6f);
    ASSERT_EQ(smart.CurrentActionState(), ActionState::Enemy);
    // The enemy is lost by being switched off, not killed: its object still exists, so the
    // reference stays valid.
    cop.GetSceneObject().SetActive(false);
    // It runs on to where the enemy was, searches 3 s once its search delay has run down, then
    // goes back to its walk.
    StepSeconds(1.0f);
    EXPECT_TRUE(smart.MovesToDestination());
    // Generous on purpose: it has to cover the run, the search delay and the 3 s of searching
    // before the return to the walk.
    StepSeconds(20.0f);
    EXPECT_EQ(npc.BaseNPC->CurrentControllerType(), ControllerType::Simple);
    // The combat controller is still there after the switch, just no longer set up, so the
    // reference taken at the start can still be asked.
    EXPECT_FALSE(smart.IsInited());
}

// ---------------------------------------------------------------------------------------------
// The boss

struct BandCase {
    float health;  // of 90
    // The bands are thirds of the 90: above 60 the first gun, above 30 up to 60 the second, and 30
    // or less the third. The rows sit on both sides of each bound.
    int index;
};

class BossBands : public SmartControllerTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BossBands, TheBossTakesTheGunOfItsHealthBand) {
    const BandCase& c = GetParam();
    BakeMesh();
    HumanoidStatusNPC& npc = Fighter({0, 0, 0}, ActionType::Agressive, "TestBoss");
    Arm(npc, {false, true, true, true});
    npc.Health.Current = c.health;
    // A cast to a reference throws when the type is wrong, so a fighter built from the wrong
    // template stops the test here.
    auto& boss = dynamic_cast<BossHumanoidController&>(Smart(npc));
    // Asked before there is any target: the choice depends on the boss's health, not on whom it
    // fights.
    EXPECT_EQ(boss.GetComfortWeaponIndex(), c.index);
    boss.AddTarget(&Target(Faction::Police, {0, 0, 8}));
    StepSeconds(0.6f);
    EXPECT_EQ(Weapons(npc).current, c.index);
    EXPECT_FLOAT_EQ(boss.AttackDistance(), boss.RangeAttackDistance);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossBands,
                         ::testing::Values(BandCase{90.0f, 1}, BandCase{61.0f, 1},
                                           BandCase{60.0f, 2}, BandCase{31.0f, 2},
                                           BandCase{30.0f, 3}, BandCase{1.0f, 3}));

TEST_F(SmartControllerTest, TheBossDrawsAgainOnlyWhenItsHealthCrossesABand) {
    BakeMesh();
    HumanoidStatusNPC& npc = Fighter({0, 0, 0}, ActionType::Agressive, "TestBoss");
    Arm(npc, {false, true, true, true});
    auto& boss = dynamic_cast<BossHumanoidController&>(Smart(npc));
    ScriptedWeapons& weapons = Weapons(npc);
    boss.AddTarget(&Target(Faction::Police, {0, 0, 8}));
    StepSeconds(0.6f);
    ASSERT_EQ(weapons.current, 1);
    // ScriptedWeapons counts a switch even to the gun already in hand, so an unchanged count means
    // the boss did not ask again, which the index alone could not show.
    const int draws = weapons.indexSwitches;
    StepSeconds(2.0f);
    EXPECT_EQ(weapons.indexSwitches, draws) << "the band's gun is not drawn again";
    // Inside the middle band, above 30 and up to 60, so the next decision has to change from index
    // 1 to index 2.
    npc.Health.Current = 50.0f;
    StepSeconds(0.5f);
    EXPECT_EQ(weapons.current, 2);
    // Close in, the bat; its melee fall-back goes through the boss's own choice.
    boss.AddPersonalTarget(&Target(Faction::Police, {0, 0, 1}, "Close"));
    StepSeconds(0.5f);
    EXPECT_EQ(weapons.CurrentWeapon()->Archetype, WeaponArchetype::Melee);
}

// ---------------------------------------------------------------------------------------------
// What the sensor brings

TEST_F(SmartControllerTest, ThePeopleTheSensorSeesAreOfferedAndThoseWhoLeaveDropped) {
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    auto* sensor = npc.GetSceneObject().AddComponent<Game::Enemy::NPCSensor>();
    sensor->SmartNpcController = &smart;
    HitEntity& cop = Target(Faction::Police, {0, 0, 5});
    // The collider sits on the same object as the target, which lets the sensor get from what it
    // touched to the entity. The handlers are called directly, so no overlap has to be simulated.
    auto* collider = cop.GetSceneObject().AddComponent<SphereCollider>();
    sensor->OnTriggerEnter(*collider);
    ASSERT_EQ(smart.PrimaryTargets().size(), 1u);
    sensor->OnTriggerExit(*collider);
    EXPECT_TRUE(smart.PrimaryTargets().empty());
    // A sensor of a controller not running offers nothing.
    npc.BaseNPC->ChangeController(ControllerType::Simple);
    // The collider that was accepted a moment ago is now ignored, so the difference comes from the
    // controller being switched off.
    sensor->OnTriggerEnter(*collider);
    EXPECT_TRUE(smart.PrimaryTargets().empty());
}

struct VehicleCase {
    const char* name;
    bool armoured, vehiclesAsTargets;
    // What lands in the lists: "driver", "vehicle" or nothing.
    const char* primary;
    // Compared entry by entry, so the order matters: an open vehicle gives its driver first and
    // then, with vehicles as targets, itself.
    std::vector<const char*> secondary;
};

class SensedVehicles : public SmartControllerTest,
                       public ::testing::WithParamInterface<VehicleCase> {};

TEST_P(SensedVehicles, AnArmouredVehicleIsFoughtItselfAnOpenOnesDriverIsFoughtInIt) {
    const VehicleCase& c = GetParam();
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    SmartHumanoidController& smart = Smart(npc);
    smart.VehiclesAsTargets = c.vehiclesAsTargets;
    auto* sensor = npc.GetSceneObject().AddComponent<Game::Enemy::NPCSensor>();
    sensor->SmartNpcController = &smart;
    SceneObject* car = SceneObject::Create("PoliceCar");
    car->GetTransform().SetPosition({0, 0, 8});
    // The vehicle is on the root, while the collider and the status are on the hull below it and
    // the driver on another child. From the collider the sensor has to go up to the vehicle to
    // find its driver.
    auto* vehicle = car->AddComponent<Game::Vehicle::DrivableVehicle>();
    SceneObject* hull = SceneObject::Create("Hull");
    hull->GetTransform().SetParent(&car->GetTransform(), false);
    auto* collider = hull->AddComponent<BoxCollider>();
    auto* status = hull->AddComponent<Game::Vehicle::VehicleStatus>();
    // Hull and driver are both of the police, so relations let either of them through and the rows
    // differ by armour and the flag alone.
    status->Faction = Faction::Police;
    status->IsArmored = c.armoured;
    SceneObject* seat = SceneObject::Create("Driver");
    seat->GetTransform().SetParent(&car->GetTransform(), false);
    auto* driver = seat->AddComponent<Game::Enemy::DriverStatus>();
    driver->Faction = Faction::Police;
    vehicle->CurrentDriver = driver;
    // Turns the table's words into the objects of this test. The cast gives both branches a common
    // type, as a driver and a vehicle status are different classes.
    auto named = [&](const char* what) -> HitEntity* {
        return std::string(what) == "driver" ? static_cast<HitEntity*>(driver) : status;
    };
    // The hull's own status is an entity of the collider too: that alone is a primary target.
    sensor->OnTriggerEnter(*collider);
    const std::vector<Ref<HitEntity>>& primary = smart.PrimaryTargets();
    ASSERT_FALSE(primary.empty());
    EXPECT_TRUE(std::find(primary.begin(), primary.end(), named(c.primary)) != primary.end());
    // An ASSERT, since the loop below indexes the list by the expected size.
    ASSERT_EQ(smart.SecondaryTargets().size(), c.secondary.size());
    for (size_t i = 0; i < c.secondary.size(); ++i)
        EXPECT_EQ(smart.SecondaryTargets()[i].Get(), named(c.secondary[i])) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SensedVehicles,
    ::testing::Values(
        VehicleCase{"Armoured", true, false, "vehicle", {}},
        VehicleCase{"Open", false, false, "vehicle", {"driver"}},
        VehicleCase{"OpenWithVehiclesAsTargets", false, true, "vehicle", {"driver", "vehicle"}},
        VehicleCase{"ArmouredWithVehiclesAsTargets", true, true, "vehicle", {"vehicle"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The voice

class VoiceTest : public SmartControllerTest {
protected:
    // Half a second of silence per clip.
    static AudioClipPtr Clip(const char* name) { return AudioClip::Create(name, 22050, 1, 44100); }
    Game::Enemy::TalkingObject& Voice(HumanoidStatusNPC& npc, float chance) {
        auto* voice = npc.GetSceneObject().AddComponent<Game::Enemy::TalkingObject>();
        using Type = Game::Enemy::TalkingObject::PhraseType;
        // All four kinds of phrase get the same clip length and chance, so it does not matter to a
        // test which one is spoken.
        for (Type t : {Type::Greeting, Type::Alarm, Type::RunOut, Type::Attack})
            voice->Phrases.push_back({t, {Clip("Hey")}, chance});
        // TryTalk works through the BaseNPC, so the voice has to be entered there as well as added
        // to the object.
        npc.BaseNPC->NPCPhrases = voice;
        return *voice;
    }
};

struct CooldownCase {
    const char* name;
    float chance;
    // With the clip of half a second: a phrase spoken gives 2 x 0.5 = 1 s of quiet, one that loses
    // the roll gives 0.5 s.
    float quietFor;  // seconds after the phrase
};

class TalkCooldowns : public VoiceTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(TalkCooldowns, APhraseSaidSilencesTheNpcForTwiceItsLengthOneNotSaidForItsLength) {
    const CooldownCase& c = GetParam();
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    // A fighter shouts by itself when it goes for an enemy; with the simple controller in charge,
    // the phrase asked for is the one being measured.
    npc.BaseNPC->ChangeController(ControllerType::Simple);
    Game::Enemy::TalkingObject& voice = Voice(npc, c.chance);
    // Moves the clock off zero, so a talk time counted from the start of the game instead of from
    // now would be noticed.
    Steps(10);
    const float now = Time::GetTime();
    npc.BaseNPC->TryTalk(Game::Enemy::TalkingObject::PhraseType::Alarm);
    EXPECT_NEAR(voice.NextAvaibleTalkTime(), now + c.quietFor, 1e-4f);
    // Asked again while quiet: nothing changes.
    Steps(5);
    // Five steps are 0.1 s, well inside the shorter quiet of 0.5 s. A request made while quiet
    // must not push the end of it back.
    npc.BaseNPC->TryTalk(Game::Enemy::TalkingObject::PhraseType::Alarm);
    EXPECT_NEAR(voice.NextAvaibleTalkTime(), now + c.quietFor, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TalkCooldowns,
                         ::testing::Values(CooldownCase{"Said", 1.0f, 1.0f},
                                           CooldownCase{"NotSaid", 0.0f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoiceTest, AnNpcWithoutThePhraseOrWithAnEmptySlotStaysFreeToTalk) {
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    auto* voice = npc.GetSceneObject().AddComponent<Game::Enemy::TalkingObject>();
    // The greeting exists but its one clip is null, and there is no attack phrase at all, so the
    // two calls below cover both ways of having nothing to say.
    voice->Phrases.push_back({Game::Enemy::TalkingObject::PhraseType::Greeting, {nullptr}, 1.0f});
    Steps(5);
    voice->TalkPhraseOfType(Game::Enemy::TalkingObject::PhraseType::Greeting);
    voice->TalkPhraseOfType(Game::Enemy::TalkingObject::PhraseType::Attack);
    // Still at its starting value: silence is imposed by a phrase with a clip, not by asking for
    // one.
    EXPECT_EQ(voice->NextAvaibleTalkTime(), 0.0f);
}

TEST_F(VoiceTest, TheHeroIsGreetedByAWalkerButNotOnceTheWalkerFights) {
    HumanoidStatusNPC& npc = Fighter({0, 0, 0});
    npc.BaseNPC->ChangeController(ControllerType::Simple);
    Game::Enemy::TalkingObject& voice = Voice(npc, 1.0f);
    auto* heroSensor =
        SceneObject::Create("HeroSensor")->AddComponent<Game::Character::CharacterSensor>();
    Collider& body = *npc.MainCollider.Get();
    Steps(5);
    ASSERT_TRUE(voice.IsGreetingAvaible());
    heroSensor->OnTriggerEnter(body);
    EXPECT_GT(voice.NextAvaibleTalkTime(), Time::GetTime()) << "greeted";
    // Outlasts the 1 s of quiet that follows a spoken half-second clip, so the missing second
    // greeting is due to the fight and not to the pause.
    StepSeconds(1.1f);
    npc.BaseNPC->ChangeController(ControllerType::Smart);
    EXPECT_FALSE(voice.IsGreetingAvaible());
    // Read after the switch and before the second contact; the same value serves later to show
    // that the battle shout did start a new pause.
    const float before = voice.NextAvaibleTalkTime();
    heroSensor->OnTriggerEnter(body);
    EXPECT_EQ(voice.NextAvaibleTalkTime(), before);
    // The fighter shouts as it goes for its enemy instead.
    Smart(npc).AddTarget(&Target(Faction::Police, {0, 0, 6}));
    StepSeconds(0.6f);
    EXPECT_GT(voice.NextAvaibleTalkTime(), before);
}

// ---------------------------------------------------------------------------------------------
// What a gunman leaves

struct DropCase {
    const char* name;
    // Whether the NPC holds a gun or a bat, and whether the scene's pick-up list contains a
    // bullets kind at all.
    bool gun, bulletsKind;
    // A transformer robot, in the transformer game.
    bool robot = false, transformersGame = false;
    // How many of each are expected: bullets counted over the whole scene, energy just at the
    // place beside the body.
    int bullets = 0, energy = 0;
};

class GunDrops : public SmartControllerTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(GunDrops, AFighterLeavesItsDropBesideItAndDiesEvenWhereTheSceneHasNone) {
    const DropCase& c = GetParam();
    Template::Register("TestBullets", [](SceneObject& r) {
        r.AddComponent<Game::PickUps::BulletsPickup>()->BulletType = Game::Weapons::AmmoTypes::mm9;
    });
    Template::Register("TestEnergy",
                       [](SceneObject& r) { r.AddComponent<Game::PickUps::EnergyPickup>(); });
    auto* game = SceneObject::Create("GameManager")->AddComponent<Game::Managers::GameManager>();
    game->IsTransformersGame = c.transformersGame;
    SceneObject* service = SceneObject::Create("PickUpManager");
    // Kept inactive while the list is filled and switched on once it is complete, so the manager
    // starts with the kinds of this row.
    service->SetActive(false);
    auto* pickUps = service->AddComponent<PickUpManager>();
    if (c.bulletsKind)
        pickUps->Pickups.emplace_back(
            Template::Get("TestBullets")->GetComponent<Game::PickUps::PickUp>());
    pickUps->Pickups.emplace_back(
        Template::Get("TestEnergy")->GetComponent<Game::PickUps::PickUp>());
    service->SetActive(true);
    HumanoidStatusNPC& npc = Testing::SpawnGangFighter(
        {.at = {0, 0, 0}, .combatController = "TestFighter", .transformer = c.robot});
    Arm(npc, {c.gun});
    ASSERT_TRUE(Weapons(npc).ActivateWeaponByType(c.gun ? WeaponArchetype::Ranged
                                                        : WeaponArchetype::Melee));
    // Matches the type of the registered bullets pick-up, so a drop that fails to appear is not
    // down to a different calibre.
    Weapons(npc).CurrentWeapon()->AmmoType = Game::Weapons::AmmoTypes::mm9;
    // Taken before the death, while the body still stands where it was spawned: one metre to its
    // left.
    const Vector3 beside = npc.GetTransform().Position() - npc.GetTransform().Right();
    npc.Die();
    EXPECT_TRUE(npc.IsDead());
    // The pool fills this buffer and returns how many items it found. Four places are more than
    // any row expects, so surplus drops would show up in the count.
    std::vector<Game::PickUps::BulletsPickup*> bullets(4);
    ASSERT_EQ(
        PoolManager::Instance().GetItemInUse<Game::PickUps::BulletsPickup>(std::span(bullets)),
        c.bullets);
    // Guards the access below, since with no bullets in use the first entry is still null.
    if (c.bullets > 0) {
        EXPECT_LT(Vec3::Distance(bullets[0]->GetTransform().Position(), beside), 0.6f);
    }
    // The robot's death leaves energy on its other side as well.
    std::vector<Game::PickUps::EnergyPickup*> energy(4);
    // Cut down to the number found, so the count below does not meet the null entries behind it.
    energy.resize(static_cast<size_t>(
        PoolManager::Instance().GetItemInUse<Game::PickUps::EnergyPickup>(std::span(energy))));
    EXPECT_EQ(std::count_if(energy.begin(), energy.end(),
                            [&](const Game::PickUps::EnergyPickup* e) {
                                return Vec3::Distance(e->GetTransform().Position(), beside) < 0.6f;
                            }),
              c.energy);
}

// Robot and game count together. A robot with a gun leaves energy in place of bullets in the
// transformer game and ordinary bullets in the city game, while a human gunman in the transformer
// game leaves neither. Without a bullets kind the death goes through and nothing is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, GunDrops,
    ::testing::Values(DropCase{"Gun", true, true, false, false, 1, 0},
                      DropCase{"Bat", false, true, false, false, 0, 0},
                      DropCase{"GunWithoutABulletsKind", true, false, false, false, 0, 0},
                      DropCase{"RobotInTheTransformerGame", true, true, true, true, 0, 1},
                      DropCase{"RobotInTheCityGame", true, true, true, false, 1, 0},
                      DropCase{"GunmanInTheTransformerGame", true, true, false, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
