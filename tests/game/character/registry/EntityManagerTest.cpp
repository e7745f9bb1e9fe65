// The entity registry: kill experience and the player's kills, alarms and whom they reach, the
// nearest entity, clearing around a point, and what it forgets when objects and scenes go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/npc/RagdollStatus.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/game/character/CombatFixture.h"

using namespace Engine;

namespace {

using Game::Character::PlayerInfoManager;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Enemy::ActionType;

// Each test starts with the faction relations, a hero and a log of the kills reported as the
// player's, so a test only adds the bodies it needs.
class EntityManagerTest : public Testing::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Factions();
        Hero();
        // The listener is bound to the hero, so it can only be added once Hero() has made him.
        Registry().PlayerKillEvent.Add(Callback<HitEntity*>(
            hero, [this](HitEntity* e) { playerKills.push_back(e->GetSceneObject().Name()); }));
    }
    // Names are copied as strings, so the log can be compared even when the entity itself is gone.
    std::vector<std::string> playerKills;
};

// ---------------------------------------------------------------------------------------------
// Kills

enum class Killer { Hero, Npc, Nobody };

// One row of the kill table: experience is the total expected afterwards, already rounded and with
// any bonus in it, and playerKill says whether the listener should hear of the death.
struct KillCase {
    const char* name;
    Faction victim;
    Killer killer;
    float experienceForAKill;
    int vipLevel;
    int experience;
    bool playerKill;
};

class KillExperience : public EntityManagerTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillExperience, OnlyThePlayersUnfriendlyKillsPay) {
    const KillCase& c = GetParam();
    // Makes the Yakuza row a kill among friends: it pays 0, yet it is still reported as the
    // player's kill.
    factions->ChangePlayerRelations(Faction::Yakuza, Relations::Friendly);
    // Set in every row, 0 included, so that no row depends on the level an earlier one left
    // behind.
    PlayerInfoManager::SetVipLevel(c.vipLevel);
    HitEntity& victim = Body("Victim", c.victim, {4, 0, 0});
    // This has to be in place before the death, which is when the experience is paid out.
    victim.ExperienceForAKill = c.experienceForAKill;
    // Stands there in every row, but only the Npc rows name it as the killer.
    HitEntity& thug = Body("Thug", Faction::Gang, {8, 0, 0});
    switch (c.killer) {
        case Killer::Hero:
            victim.Die(hero);
            break;
        case Killer::Npc:
            victim.Die(&thug);
            break;
        case Killer::Nobody:
            // Without an argument the death has no killer, so nobody is paid and the player's
            // listener stays silent.
            victim.Die();
            break;
    }
    ASSERT_TRUE(victim.IsDead());
    // Fractions are cut off, not rounded: 99.9 pays 99. Level 1 adds a fifth, so 100 pays 120.
    EXPECT_EQ(PlayerInfoManager::Experience(), c.experience);
    EXPECT_EQ(playerKills,
              c.playerKill ? std::vector<std::string>{"Victim"} : std::vector<std::string>{});
    // The registry records the dead whoever killed them, so this holds for all rows, unpaid ones
    // too.
    EXPECT_TRUE(Registry().EntityWasKilled(&victim));
}

// The rows' names become part of the test names, and GoogleTest takes only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(
    Cases, KillExperience,
    ::testing::Values(
        KillCase{"HeroKillsACivilian", Faction::Civilian, Killer::Hero, 100.0f, 0, 100, true},
        KillCase{"HeroKillsAFriend", Faction::Yakuza, Killer::Hero, 100.0f, 0, 0, true},
        KillCase{"WholeExperienceOnly", Faction::Gang, Killer::Hero, 99.9f, 0, 99, true},
        KillCase{"VipBonus", Faction::Gang, Killer::Hero, 100.0f, 1, 120, true},
        KillCase{"AnNpcsKill", Faction::Civilian, Killer::Npc, 100.0f, 0, 0, false},
        KillCase{"NobodysKill", Faction::Civilian, Killer::Nobody, 100.0f, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntityManagerTest, TheRegistrysPlayerIsTheLocalBody) {
    EXPECT_EQ(Registry().Player(), hero);
    // The flag alone hides the body from Player(), and clearing it brings the same one back with
    // no new registration.
    hero->Remote = true;
    EXPECT_EQ(Registry().Player(), nullptr);
    hero->Remote = false;
    // From here on the hero pointer dangles, so the registry's answer is compared with nullptr and
    // hero is not touched again.
    DestroyImmediate(&hero->GetSceneObject());
    EXPECT_EQ(Registry().Player(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Alarms

TEST_F(EntityManagerTest, AnAttackerAlarmsTheStreetAtMostOnceInTwoSeconds) {
    // The victim is bold and the bystander, 4 m away, has the default temper, a coward's. The
    // bystander's count shows which of the three hits raised an alarm.
    NPC& victim = Walker(Faction::Gang, {10, 0, 0}, ActionType::Agressive);
    NPC& bystander = Walker(Faction::Civilian, {14, 0, 0});
    Seconds(0.1f);  // the first alarm passes at once, whatever the time
    victim.OnHit(DamageType::Bullet, hero, 10.0f, {}, {}, 0.0f);
    EXPECT_EQ(bystander.alarms, 1);
    EXPECT_EQ(Mood(bystander), ControllerType::Smart) << "a coward runs";
    // Only 1.5 s after the first alarm, so the next hit raises none.
    Seconds(1.5f);
    victim.OnHit(DamageType::Bullet, hero, 10.0f, {}, {}, 0.0f);
    EXPECT_EQ(bystander.alarms, 1);
    // Now 2.1 s after the first alarm but 0.6 s after the second hit. The alarm passes, so a hit
    // that was held back does not start the two seconds again.
    Seconds(0.6f);
    victim.OnHit(DamageType::Bullet, hero, 10.0f, {}, {}, 0.0f);
    EXPECT_EQ(bystander.alarms, 2);
}

// Reasons add up: one alarm call can reach the same NPC twice. The coward friend gets one alarm
// for his temper and one for the friendship, the bold friend only the latter.
TEST_F(EntityManagerTest, AnAlarmReachesCowardsPoliceAndTheVictimsFriends) {
    struct Around {
        const char* who;
        Faction faction;
        ActionType temper;
        Vector3 at;
        int alarms;
    };
    // The soldier stands 5 m away, well within the 20 m, so his 0 comes from who he is and not
    // from the distance. The coward at 30 m is the one left out by distance, and the body on the
    // player's side gets none although it is a coward and near.
    const Around street[] = {
        {"a coward friend of the victim", Faction::Civilian, ActionType::Coward, {2, 0, 0}, 2},
        {"a bold friend of the victim", Faction::Civilian, ActionType::Agressive, {3, 0, 0}, 1},
        {"an officer, who protects civilians",
         Faction::Police,
         ActionType::Agressive,
         {4, 0, 0},
         2},
        {"a soldier", Faction::Military, ActionType::Neutral, {5, 0, 0}, 0},
        {"a coward too far away", Faction::Civilian, ActionType::Coward, {30, 0, 0}, 0},
        {"a body on the player's side", Faction::Player, ActionType::Coward, {3, 0, 1}, 0},
    };
    std::vector<NPC*> npcs;
    // Filled in the order of the table, because the checks below pair npcs[i] with street[i].
    for (const Around& a : street) npcs.push_back(&Walker(a.faction, a.at, a.temper));
    NPC& victim = Walker(Faction::Civilian, {0, 0, 1});
    NPC& attacker = Walker(Faction::Gang, {1, 0, 1});
    // Called directly instead of through a hit, so the counts hold nothing but what this one alarm
    // gave.
    Registry().OverallAlarm(&attacker, &victim, {0, 0, 0}, 20.0f);
    for (size_t i = 0; i < npcs.size(); ++i)
        EXPECT_EQ(npcs[i]->alarms, street[i].alarms) << street[i].who;
    EXPECT_EQ(victim.alarms, 1) << "a coward, but not its own friend";
    EXPECT_EQ(attacker.alarms, 0) << "never alarmed against itself";
    // Index 3 is the soldier: with no alarm, his controller stays the calm one.
    EXPECT_EQ(Mood(*npcs[3]), ControllerType::Simple);
}

TEST_F(EntityManagerTest, OnlyNpcsThePlayerCanSeeAreAlarmed) {
    world.AddSystem<PhysicsWorld>();
    // The wall covers x from -2 to 2 at z = 5, so it stands between the origin and the NPC at z =
    // 10 and leaves the view along x to the other one free.
    SceneObject* wall = SceneObject::Create("Wall");
    wall->SetLayer(9);
    wall->GetTransform().SetPosition({0, 0, 5});
    wall->AddComponent<BoxCollider>()->SetSize({4, 4, 0.5f});
    // Only the wall's layer is in the mask, so the wall is what can block the view here.
    Game::Character::CharacterController::PlayerManager::Instance()->PlayerSignlineMask =
        LayerMask::Of(9);
    NPC& seen = Walker(Faction::Civilian, {6, 0, 0});
    NPC& hidden = Walker(Faction::Civilian, {0, 0, 10});
    world.RunFrames(2);
    // No victim is given, so friendship plays no part and the two are reached as cowards.
    Registry().OverallAlarm(hero, nullptr, {0, 0, 0}, 20.0f);
    EXPECT_EQ(seen.alarms, 1);
    EXPECT_EQ(hidden.alarms, 0);
    // Both are within the 20 m, so it was the wall and not the distance that kept the alarm from
    // the hidden one.
    EXPECT_EQ(Registry().FindAllClosestNPCs({0, 0, 0}, 20.0f, false).size(), 2u);
}

TEST_F(EntityManagerTest, ASingleAlarmReachesOnlyTheVictimWhenItIsAnNpc) {
    NPC& victim = Walker(Faction::Civilian, {3, 0, 0});
    NPC& neighbour = Walker(Faction::Civilian, {4, 0, 0});
    HitEntity& thug = Body("Thug", Faction::Gang, {1, 0, 0});
    // Of the three calls only this one counts. The hero is a victim but no NPC, and the last call
    // has no disturber, so the victim's count stays at 1.
    Registry().SingleAlarm(&thug, &victim);
    Registry().SingleAlarm(&thug, hero);
    Registry().SingleAlarm(nullptr, &victim);
    EXPECT_EQ(victim.alarms, 1);
    // A coward 1 m from the victim would be reached by an overall alarm; a single one passes him
    // by.
    EXPECT_EQ(neighbour.alarms, 0);
    EXPECT_EQ(Mood(victim), ControllerType::Smart);
}

TEST_F(EntityManagerTest, AFriendlyDisturberLeavesTheNpcCalm) {
    NPC& officer = Walker(Faction::Police, {3, 0, 0});
    HitEntity& colleague = Body("Colleague", Faction::Police, {1, 0, 0});
    Registry().OverallAlarm(&colleague, nullptr, {0, 0, 0}, 20.0f);
    // Being alarmed and reacting are separate: the call arrives and is counted, but a disturber of
    // his own faction does not change the officer's controller.
    EXPECT_EQ(officer.alarms, 1);
    EXPECT_EQ(Mood(officer), ControllerType::Simple);
}

TEST_F(EntityManagerTest, ADisturberGoingBackToThePoolIsForgotten) {
    NPC& thug = Walker(Faction::Gang, {1, 0, 0});
    NPC& bystander = Walker(Faction::Civilian, {3, 0, 0});
    Registry().OverallAlarm(&thug, nullptr, {0, 0, 0}, 20.0f);
    // The return must clear the time of the thug's last alarm. No time passes between the two
    // alarms, so with the old entry kept the second would fall within the two seconds and the
    // count would stay at 1.
    pool->ReturnToPool(&thug);
    NPC& same = Walker(Faction::Gang, {1, 0, 0});
    // The pool hands out the same object again, so the pointer cannot tell the new life from the
    // old one.
    ASSERT_EQ(&same, &thug);
    Registry().OverallAlarm(&same, nullptr, {0, 0, 0}, 20.0f);
    EXPECT_EQ(bystander.alarms, 2) << "a new life alarms at once";
}

// ---------------------------------------------------------------------------------------------
// Finding

TEST_F(EntityManagerTest, FindGivesTheNearestActiveEntityWithinTheRadius) {
    // Near and Tie are both 3 m away, and the one created first wins.
    HitEntity& near = Body("Near", Faction::Civilian, {3, 0, 0});
    Body("Far", Faction::Civilian, {6, 0, 0});
    HitEntity& tie = Body("Tie", Faction::Civilian, {-3, 0, 0});
    EXPECT_EQ(Registry().Find({0, 0, 0}, 10.0f, "Player"), &near) << "the first of a tie";
    // The hero is close to the origin, yet a radius of 0 finds nobody.
    EXPECT_EQ(Registry().Find({0, 0, 0}, 0.0f, ""), nullptr);
    EXPECT_EQ(Registry().Find({0, 0, 0}, 2.0f, ""), hero) << "untagged search";
    // Here the tag shuts the hero out: the same 2 m search without it finds him.
    EXPECT_EQ(Registry().Find({0, 0, 0}, 2.0f, "Player"), nullptr);
    // An inactive entity still exists but is passed over, so the other one at 3 m takes its place.
    near.GetSceneObject().SetActive(false);
    EXPECT_EQ(Registry().Find({0, 0, 0}, 10.0f, "Player"), &tie);
    DestroyImmediate(&tie.GetSceneObject());
    // Far is alive and active at 6 m, outside this radius of 5, and a destroyed entity must not
    // come up.
    EXPECT_EQ(Registry().Find({0, 0, 0}, 5.0f, "Player"), nullptr);
}

TEST_F(EntityManagerTest, AVacantPooledBodyAtTheOriginIsNeverFound) {
    NPC& walker = Walker(Faction::Civilian, {50, 0, 0});
    // At distance 0 it would win a search around the origin if being inactive did not rule it out.
    pool->ReturnToPool(&walker);  // alive, still registered, parked at the origin
    ASSERT_FALSE(walker.IsDead());
    EXPECT_EQ(Registry().Find({0, 0, 0}, 5.0f, "Player"), nullptr);
    EXPECT_TRUE(Registry().FindAllClosestNPCs({0, 0, 0}, 5.0f, false).empty());
}

// ---------------------------------------------------------------------------------------------
// Clearing

TEST_F(EntityManagerTest, ClearingAroundAPointSendsNpcsAndVehiclesBackToThePool) {
    NPC& close = Walker(Faction::Civilian, {5, 0, 0});
    NPC& far = Walker(Faction::Civilian, {50, 0, 0});
    // The status sits on a child while the pool handed out the root, so clearing has to go from
    // the status it finds to the whole car. The check on the root below depends on this.
    Template::Register("TestCar", [](SceneObject& root) {
        SceneObject* body = SceneObject::Create("Status");
        body->GetTransform().SetParent(&root.GetTransform(), false);
        body->AddComponent<Game::Vehicle::VehicleStatus>();
    });
    SceneObject* car = pool->GetFromPool(*Template::Get("TestCar"), {0, 0, 8}, Quat::Identity);
    car->GetComponentInChildren<Game::Vehicle::VehicleStatus>()->Initialization(true);
    // The walker at 5 m and the car at 8 m are inside the 10 m, the walker at 50 m is not.
    Registry().ReturnToPoolAllEnemiesAroundPoint({0, 0, 0}, 10.0f);
    EXPECT_FALSE(close.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(car->ActiveSelf());
    EXPECT_TRUE(far.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(hero->GetSceneObject().ActiveSelf()) << "other kinds stay";
}

TEST_F(EntityManagerTest, ClearingEndsTheLivingRagdollsAroundAsDeaths) {
    Template::Register("TestWakeUper", [](SceneObject& root) {
        root.AddComponent<Game::Enemy::RagdollWakeUper>();
        root.AddComponent<Game::Enemy::RagdollStatus>();
    });
    // Just enough skeleton for the test: the hips are looked up below by the path metarig/hips, so
    // the names and the nesting must stay as they are.
    Template::Register("TestRagdoll", [](SceneObject& root) {
        SceneObject* metarig = SceneObject::Create("metarig");
        metarig->GetTransform().SetParent(&root.GetTransform(), false);
        SceneObject* hips = SceneObject::Create("hips");
        hips->GetTransform().SetParent(&metarig->GetTransform(), false);
        hips->GetTransform().SetLocalPosition({0, 1, 0});
    });
    NPC& body = Walker(Faction::Civilian, {4, 0, 0});
    SceneObject* ragdoll =
        pool->GetFromPool(*Template::Get("TestRagdoll"), {6, 0, 0}, Quat::Identity);
    Transform* hips = ragdoll->GetTransform().Find("metarig/hips");
    SceneObject* driver =
        pool->GetFromPool(*Template::Get("TestWakeUper"), hips->Position(), Quat::Identity);
    // The driver hangs on the hips of the ragdoll, about 6 m from the origin, which is what the
    // two radii below are measured against.
    driver->GetTransform().SetParent(hips);
    body.GetSceneObject().SetActive(false);  // the ragdoll stands in for it
    driver->GetComponent<Game::Enemy::RagdollWakeUper>()->Init(body.GetSceneObject(), 100.0f, 40.0f,
                                                               body.Defence, body.Faction);
    ASSERT_EQ(Registry().LivingRagdollCount(), 1u);

    // The half second is longer than the 0.2 s delay, so a ragdoll wrongly caught by the 3 m
    // radius would be gone by the check.
    Registry().ReturnAllLivingRagdollsAroundPoint({0, 0, 0}, 3.0f);
    Seconds(0.5f);
    EXPECT_EQ(Registry().LivingRagdollCount(), 1u) << "out of reach";
    // The ragdoll ends 0.2 s after this call: it is still there after 0.1 s and gone after 0.3 s.
    Registry().ReturnAllLivingRagdollsAroundPoint({0, 0, 0}, 10.0f);
    Seconds(0.1f);
    EXPECT_EQ(Registry().LivingRagdollCount(), 1u) << "0.2 s later";
    Seconds(0.2f);
    EXPECT_EQ(Registry().LivingRagdollCount(), 0u);
    // The death goes to the body the ragdoll stood in for, although its object is inactive, and
    // the registry counts it as killed.
    EXPECT_TRUE(body.IsDead());
    EXPECT_TRUE(Registry().EntityWasKilled(&body));
    EXPECT_NE(hips->GetSceneObject().GetComponent<Game::Enemy::RagdollMark>(), nullptr);
    EXPECT_FALSE(driver->ActiveSelf()) << "the driver went back to the pool";
}

// ---------------------------------------------------------------------------------------------
// Forgetting

// An entity that joins the registry as soon as it starts, as scene content does.
struct Bystander : HitEntity {
    void Start() override { Initialization(true); }
};

TEST_F(EntityManagerTest, AnUnloadedScenesEntitiesLeaveEverySet) {
    // Two entities, one to stay alive and one to die, so that unloading has something to clear
    // from both sets.
    SceneManager::RegisterScene("TestArena", [](Scene&) {
        SceneObject::Create("Alive")->AddComponent<Bystander>();
        SceneObject::Create("Fallen")->AddComponent<Bystander>();
    });
    // A death here drops what earlier worlds left behind in both sets.
    Body("Here", Faction::Civilian).Die();
    // Counts are compared with these starting values, because the hero and the body above are in
    // the registry too.
    const size_t registered = Registry().RegisteredCount();
    const size_t killed = Registry().KilledCount();
    SceneManager::LoadScene("TestArena", LoadSceneMode::Additive);
    // The entities register in Start, so frames must run before they are counted.
    world.RunFrames(2);
    ASSERT_EQ(Registry().RegisteredCount(), registered + 2);
    SceneObject::Find("Fallen")->GetComponent<Bystander>()->Die();
    ASSERT_EQ(Registry().KilledCount(), killed + 1);
    SceneManager::UnloadScene("TestArena");
    // The counts are read one frame after the unload and must be back at their starting values: 2
    // registered and 1 killed have gone.
    world.RunFrames(1);
    EXPECT_EQ(Registry().RegisteredCount(), registered);
    EXPECT_EQ(Registry().KilledCount(), killed);
}

}  // namespace
