// A fighting NPC's weapons: the pooled case on its hands, the weapon chosen by kind, the
// attack state the body driver reads, the shots and blows the animation releases, reserves
// given back for the next NPC; the robot's smash and the release of a forced vehicle exit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/combat/MeleeDamageTrigger.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/explosions/Explosion.h"
#include "game/npc/DummyNPCSensor.h"
#include "game/npc/ForceGetOutReset.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/SimpleHumanoidController.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/weapons/NPCMeleeHitAssistant.h"
#include "game/npc/weapons/NPCShootingAssistant.h"
#include "game/npc/weapons/SmartHumanoidWeaponController.h"
#include "game/npc/weapons/WeaponForSmartHumanoidNPC.h"
#include "tests/game/character/BodyFixture.h"
#include "tests/game/npc/NpcFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::MeleeAttackState;
using Game::Character::CharacterController::MeleeWeaponType;
using Game::Character::CharacterController::RangedAttackState;
using Game::Enemy::BaseNPC;
using Game::Enemy::HumanoidNPC;
using Game::Enemy::HumanoidStatusNPC;
using Game::Enemy::SmartHumanoidController;
using Game::Enemy::SmartHumanoidWeaponController;
using Game::Enemy::WeaponForSmartHumanoidNPC;
using Game::Weapons::MeleeWeapon;
using Game::Weapons::RangedWeapon;
using Game::Weapons::Weapon;
using Game::Weapons::WeaponArchetype;
using ControllerType = BaseNPC::NPCControllerType;

// What a case holds, in order: a gun with this cartridge and reserve, or a bat.
struct Item {
    // Picks the branch in BuildCase. A bat ignores the two counts below, so {false} is a complete
    // item, while a gun written as {true, 0, 0} has nothing to fire.
    bool gun;
    int cartridge = 0;
    int reserve = 0;
};

// Fills the root of a template with a weapon case: two hand placeholders, and each item built
// under the right one. The order of the items becomes the order of the weapons, which the tests
// rely on when they address a weapon by its place. With an empty list the case still has both
// hands.
void BuildCase(SceneObject& root, const std::vector<Item>& items) {
    auto* weaponCase = root.AddComponent<WeaponForSmartHumanoidNPC>();
    SceneObject* right = SceneObject::Create("RightHand");
    right->GetTransform().SetParent(&root.GetTransform(), false);
    right->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.1f});
    SceneObject* left = SceneObject::Create("LeftHand");
    left->GetTransform().SetParent(&root.GetTransform(), false);
    weaponCase->RightHandWeaponPlaceholder = right;
    weaponCase->LeftHandWeaponPlaceholder = left;
    for (const Item& item : items) {
        SceneObject* o = SceneObject::Create(item.gun ? "Gun" : "Bat");
        o->GetTransform().SetParent(&right->GetTransform(), false);
        if (item.gun) {
            auto* gun = o->AddComponent<RangedWeapon>();
            gun->Archetype = WeaponArchetype::Ranged;
            gun->RangedWeaponType = Game::Weapons::RangedWeaponType::Pistol;
            // The tests lean on these figures: the delay of 0.5 gives the expected ShootSpeed of 2
            // and the spacing of shots, and the capacity of 5 is what a reload moves out of the
            // reserve.
            gun->AttackDelay = 0.5f;
            gun->RechargeDelay = 1.0f;
            gun->AmmoCartridgeCapacity = 5;
            gun->SetAmmoInCartridgeCount(item.cartridge);
            gun->AmmoOutOfCartridgeCount = item.reserve;
        } else {
            // The bat's hit volume is an object of its own, one unit ahead of the bat, so that it
            // can be offset from the grip.
            SceneObject* t = SceneObject::Create("Trigger");
            t->GetTransform().SetParent(&o->GetTransform(), false);
            t->GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
            auto* box = t->AddComponent<BoxCollider>();
            box->SetSize({1.0f, 1.0f, 1.0f});
            box->SetIsTrigger(true);
            auto* bat = o->AddComponent<MeleeWeapon>();
            bat->Archetype = WeaponArchetype::Melee;
            bat->MeleeType = MeleeWeaponType::DoubleHand;
            bat->Damage = 20.0f;
            bat->AttackDelay = 1.0f;
            // Ties the one hit this bat knows to its trigger. Tests that swing the bat by hand
            // must use the same DoubleArmHit1.
            bat->MeleeAnimations = {{MeleeAttackState::DoubleArmHit1, 1.0f,
                                     t->AddComponent<Game::Weapons::MeleeDamageTrigger>()}};
        }
    }
}

using Testing::NpcParameters;

// Fixture for NPCs that fight with a case of weapons. Case makes a template from a list of items,
// Fighter spawns an NPC carrying it, and the static helpers reach through the NPC's current
// controller to its weapons.
class NpcWeaponUseTest : public Testing::BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        Factions();
        // A plain controller needs an obstacle sensor, so a dummy one is hung on a child object
        // and assigned here.
        Template::Register("TestQuiet", [](SceneObject& r) {
            auto* w = r.AddComponent<Game::Enemy::SimpleHumanoidController>();
            SceneObject* s = SceneObject::Create("Sensor");
            s->GetTransform().SetParent(&r.GetTransform(), false);
            w->ObstacleSensor = s->AddComponent<Game::Enemy::DummyNPCSensor>();
        });
        // The combat controller with its weapon controller and animation driver on one object. The
        // driver is added first because its pointer is stored in the controller on the last line;
        // the smash test later reaches it through that field.
        Template::Register("TestFighter", [](SceneObject& r) {
            auto* driver = r.AddComponent<Game::Enemy::SmartHumanoidAnimationController>();
            r.AddComponent<SmartHumanoidWeaponController>();
            r.AddComponent<SmartHumanoidController>()->AnimationController = driver;
        });
        Ground();
    }

    // A case template of the given weapons, registered under a name of its own.
    WeaponForSmartHumanoidNPC* Case(const std::vector<Item>& items) {
        // The counter keeps names apart within one test: TestCase0, TestCase1 and so on.
        // GoogleTest builds a new fixture for each test, so the numbering starts again at 0.
        const std::string name = "TestCase" + std::to_string(cases++);
        // The items are captured by copy. Callers usually pass a braced temporary, and a reference
        // kept in the registered builder would dangle once that temporary is gone.
        Template::Register(name, [items](SceneObject& r) { BuildCase(r, items); });
        // This is the component on the template, not on a spawned copy. It serves as the prefab
        // for Fighter and for the pool.
        return Template::Get(name)->GetComponent<WeaponForSmartHumanoidNPC>();
    }

    // A gang member carrying the case, under its combat controller.
    HumanoidStatusNPC& Fighter(WeaponForSmartHumanoidNPC* weaponCase, const Vector3& at = {}) {
        return Testing::SpawnGangFighter({.at = at, .weapons = weaponCase, .humanoid = true});
    }
    static SmartHumanoidController& Smart(HumanoidStatusNPC& s) {
        // The cast yields null for another kind of controller and is dereferenced at once, so call
        // this only while the NPC is under its combat controller, not after a change to Simple.
        return *dynamic_cast<SmartHumanoidController*>(s.BaseNPC->CurrentController());
    }
    static SmartHumanoidWeaponController& Weapons(HumanoidStatusNPC& s) {
        return *dynamic_cast<SmartHumanoidWeaponController*>(Smart(s).WeaponController.Get());
    }
    static RangedWeapon* Gun(HumanoidStatusNPC& s, int index) {
        // Gives null when the weapon at that place is a bat. The index is not checked, so it must
        // lie within the case.
        return dynamic_cast<RangedWeapon*>(Weapons(s).Weapons[static_cast<size_t>(index)].Get());
    }
    // The weapons switched on, by place in the case.
    static std::vector<int> Shown(HumanoidStatusNPC& s) {
        std::vector<int> on;
        const auto& list = Weapons(s).Weapons;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->GetSceneObject().ActiveSelf()) on.push_back(static_cast<int>(i));
        return on;
    }

    int cases = 0;
};

// ---------------------------------------------------------------------------------------------
// Choosing the weapon

TEST_F(NpcWeaponUseTest, TheCaseHangsOnTheHandsAndTheNpcTakesAGunWithAmmunitionFirst) {
    struct Kit {
        const char* what;
        std::vector<Item> items;
        // The expected place of the weapon in hand after spawning, counted in the order of items.
        int current;  // -1: none
    };
    // The first three rows separate the rules: a loaded gun wins although the bat comes first, a
    // gun with 0 and 0 is passed over for the bat, and a reserve of 3 alone is enough to prefer
    // the gun. The single items show that a lone weapon is taken even when it is an empty gun.
    const Kit kits[] = {
        {"a bat and a loaded gun", {{false}, {true, 5, 10}}, 1},
        {"a gun with nothing to fire and a bat", {{true, 0, 0}, {false}}, 1},
        {"a gun with a reserve only", {{true, 0, 3}, {false}}, 0},
        {"one gun with nothing to fire", {{true, 0, 0}}, 0},
        {"one bat", {{false}}, 0},
        {"nothing", {}, -1},
    };
    for (const Kit& c : kits) {
        SCOPED_TRACE(c.what);
        HumanoidStatusNPC& npc = Fighter(Case(c.items));
        SmartHumanoidWeaponController& weapons = Weapons(npc);
        ASSERT_EQ(weapons.Weapons.size(), c.items.size());
        // With no weapon there is nothing to switch to, yet the ammunition check answers true. The
        // continue also keeps -1 from being cast to a huge index below.
        if (c.current < 0) {
            EXPECT_EQ(weapons.CurrentWeapon(), nullptr);
            EXPECT_FALSE(weapons.ActivateWeaponByType(WeaponArchetype::Melee));
            EXPECT_TRUE(weapons.CheckCurrentWeaponAmmoExist());
            continue;
        }
        EXPECT_EQ(weapons.CurrentWeapon(), weapons.Weapons[static_cast<size_t>(c.current)].Get());
        EXPECT_EQ(Shown(npc), std::vector<int>{c.current}) << "only the weapon in hand is on";
        // The weapons were built under the case's own placeholder, so being under the skeleton's
        // hand bone proves that they were moved onto the NPC.
        const Transform* hand =
            npc.BaseNPC->NPCAnimator->GetBoneTransform(HumanBodyBones::RightHand);
        EXPECT_TRUE(weapons.CurrentWeapon()->GetTransform().IsChildOf(*hand));
    }
}

TEST_F(NpcWeaponUseTest, SwitchingByKindOrPlaceAndWhatCannotBeChosen) {
    HumanoidStatusNPC& npc = Fighter(Case({{true, 5, 10}, {false}, {true, 0, 0}}));
    SmartHumanoidWeaponController& weapons = Weapons(npc);
    RangedWeapon* gun = Gun(npc, 0);
    ASSERT_EQ(weapons.CurrentWeapon(), gun);
    // Asking for the kind in hand changes nothing: an emptied cartridge is not reloaded by a
    // second drawing.
    gun->SetAmmoInCartridgeCount(0);
    EXPECT_TRUE(weapons.ActivateWeaponByType(WeaponArchetype::Ranged));
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 0);
    EXPECT_EQ(weapons.CurrentArchetype(), WeaponArchetype::Ranged);

    EXPECT_TRUE(weapons.ActivateWeaponByType(WeaponArchetype::Melee));
    EXPECT_EQ(weapons.CurrentArchetype(), WeaponArchetype::Melee);
    EXPECT_EQ(Shown(npc), std::vector<int>{1});
    EXPECT_FALSE(weapons.ActivateWeaponByType(WeaponArchetype::Grenade));
    EXPECT_EQ(weapons.CurrentArchetype(), WeaponArchetype::Melee) << "kept";

    EXPECT_TRUE(weapons.ActivateWeaponByIndex(2)) << "by place, even a gun with nothing left";
    EXPECT_FALSE(weapons.CheckCurrentWeaponAmmoExist());
    // The case holds three weapons, so 3 is the first place past the end and -1 the first before
    // the start. Both are refused, and the gun at place 2 stays in hand.
    EXPECT_FALSE(weapons.ActivateWeaponByIndex(3));
    EXPECT_FALSE(weapons.ActivateWeaponByIndex(-1));
    EXPECT_EQ(weapons.CurrentWeapon(), Gun(npc, 2));

    // Hiding switches the weapon off but does not forget the choice: showing again brings back
    // place 2, not the first weapon.
    weapons.HideWeapon();
    EXPECT_TRUE(Shown(npc).empty());
    weapons.ShowWeapon();
    EXPECT_EQ(Shown(npc), std::vector<int>{2});
}

TEST_F(NpcWeaponUseTest, TheNextNpcToTakeTheCaseStartsWithItsReserves) {
    WeaponForSmartHumanoidNPC* weaponCase = Case({{true, 5, 10}, {false}});
    // One pooled copy is enough, and it makes the reuse visible: the second NPC must receive the
    // very object the first one gave back.
    pool->InitPoolingPrefab(*weaponCase, 1);
    HumanoidStatusNPC& first = Fighter(weaponCase);
    RangedWeapon* gun = Gun(first, 0);
    // Spend the reserve down to 2, so that the 10 rounds expected later can only come from
    // restoring it.
    gun->AmmoOutOfCartridgeCount = 2;
    // Leaving the combat controller is what gives the case back; the first NPC itself stays in the
    // scene.
    first.BaseNPC->ChangeController(ControllerType::Simple);
    // The case is back in the pool, its weapons off and in its own hands.
    EXPECT_FALSE(gun->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(gun->GetTransform().IsChildOf(first.GetTransform()));

    HumanoidStatusNPC& second = Fighter(weaponCase, {4.0f, 0.0f, 0.0f});
    ASSERT_EQ(Gun(second, 0), gun) << "the same case from the pool";
    // The reserve it was made with, out of which the emptied cartridge is loaded again.
    EXPECT_EQ(gun->AmmoCount(), 10);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 5);
    EXPECT_TRUE(gun->GetTransform().IsChildOf(second.GetTransform()));
}

// ---------------------------------------------------------------------------------------------
// The attack state

TEST_F(NpcWeaponUseTest, TheAttackStateSaysWhatTheWeaponInHandLetsTheNpcDo) {
    HumanoidStatusNPC& npc = Fighter(Case({{true, 5, 10}, {false}}));
    SmartHumanoidWeaponController& weapons = Weapons(npc);
    // One second equals the gun's recharge delay and is twice its attack delay, so neither can
    // hold back the CanAttack expected below.
    StepSeconds(1.0f);

    // The argument says whether the NPC wants to attack. Without that wish the weapon's type is
    // still reported, but there is no aiming and no attack.
    auto s = weapons.UpdateAttackState(false);
    EXPECT_EQ(s.RangedWeaponType, Game::Weapons::RangedWeaponType::Pistol);
    EXPECT_EQ(s.RangedAttackState, RangedAttackState::None);
    EXPECT_EQ(s.MeleeAttackState, MeleeAttackState::None);
    EXPECT_FALSE(s.Aim || s.CanAttack);
    s = weapons.UpdateAttackState(true);
    EXPECT_TRUE(s.Aim);
    EXPECT_EQ(s.RangedAttackState, RangedAttackState::Shoot);
    EXPECT_TRUE(s.CanAttack);

    ASSERT_TRUE(weapons.ActivateWeaponByType(WeaponArchetype::Melee));
    s = weapons.UpdateAttackState(true);
    EXPECT_EQ(s.RangedWeaponType, Game::Weapons::RangedWeaponType::None);
    EXPECT_EQ(s.MeleeWeaponType, MeleeWeaponType::DoubleHand);
    EXPECT_FALSE(s.Aim);
    // The choice of hit is left open: it only has to be a real one, neither Idle nor None.
    EXPECT_NE(s.MeleeAttackState, MeleeAttackState::Idle);
    EXPECT_NE(s.MeleeAttackState, MeleeAttackState::None);
    EXPECT_TRUE(s.CanAttack);
    // Starts the bat's one-second delay. No time is stepped before the next query, so the delay is
    // surely still running. Idle then means a melee weapon that is waiting, unlike None, which was
    // reported with the gun in hand.
    weapons.MeleeWeaponAttack(static_cast<int>(MeleeAttackState::DoubleArmHit1));
    s = weapons.UpdateAttackState(true);
    EXPECT_EQ(s.MeleeAttackState, MeleeAttackState::Idle) << "the bat's delay runs";
    EXPECT_FALSE(s.CanAttack);
}

// ---------------------------------------------------------------------------------------------
// Attacks released by the animation

TEST_F(NpcWeaponUseTest, AShootingStateFiresAtItsStartAndAgainPastNineTenthsAsTheGunAllows) {
    HumanoidStatusNPC& npc = Fighter(Case({{true, 5, 10}, {false}}));
    HumanoidStatusNPC& victim = Fighter(Case({}), {0.0f, 0.0f, 8.0f});
    victim.Faction = Faction::Civilian;
    SmartHumanoidWeaponController& weapons = Weapons(npc);
    RangedWeapon* gun = Gun(npc, 0);
    StepSeconds(1.0f);
    weapons.Attack(&victim);
    Animator& animator = *npc.BaseNPC->NPCAnimator;
    // The state is driven by hand with an info made here, so the test sets the normalized time
    // itself and does not depend on the animator's own progress.
    Game::Enemy::NPCShootingAssistant state;
    AnimatorStateInfo info;
    state.OnStateEnter(animator, info, 0);
    EXPECT_FLOAT_EQ(animator.GetFloat("ShootSpeed"), 2.0f) << "one cycle per attack delay";

    // Counts from the full cartridge of 5, so it holds only as long as no reload takes place.
    const auto shots = [&] { return 5 - gun->AmmoInCartridgeCount(); };
    // Holds the state at one normalized time while the world moves on a step per update. This lets
    // the gun's delay run out without the state advancing.
    const auto updates = [&](float normalizedTime, int frames) {
        info.normalizedTime = normalizedTime;
        for (int i = 0; i < frames; ++i) {
            state.OnStateUpdate(animator, info, 0);
            Steps(1);
        }
    };
    updates(0.0f, 1);
    EXPECT_EQ(shots(), 1) << "at the start";
    // The gun is ready again long before the state's first cycle ends.
    updates(0.5f, 100);
    EXPECT_EQ(shots(), 1) << "not before nine tenths";
    // Past it every update asks, and the gun's half-second delay spaces the shots.
    updates(0.95f, 50);
    // One shot from the start and two from here: the gun is ready, so the first update past nine
    // tenths fires at once, and the next shot follows half a second later.
    EXPECT_EQ(shots(), 3);

    // Without a weapon controller nothing fires.
    Game::Enemy::NPCShootingAssistant lost;
    Animator& bare = *victim.BaseNPC->NPCAnimator;
    lost.OnStateEnter(bare, info, 0);
    lost.OnStateUpdate(bare, info, 0);
    Steps(1);
    EXPECT_EQ(shots(), 3);
}

TEST_F(NpcWeaponUseTest, AMeleeStateSwingsOncePerEntry) {
    HumanoidStatusNPC& npc = Fighter(Case({{false}}));
    SmartHumanoidWeaponController& weapons = Weapons(npc);
    int swings = 0;
    weapons.CurrentWeapon()->PerformAttackEvent.Add([&](Weapon*) { ++swings; });
    Animator& animator = *npc.BaseNPC->NPCAnimator;
    // The animator's integer names the hit being played, and it has to be one the bat has an entry
    // for.
    animator.SetInteger("Melee", static_cast<int>(MeleeAttackState::DoubleArmHit1));
    Game::Enemy::NPCMeleeHitAssistant state;
    AnimatorStateInfo info;
    // Each entry runs through 0, 0.3, 0.6 and 0.9, and only one of these updates may swing. No
    // time is stepped between the entries, so it is the new entry that allows the second swing,
    // not the bat's delay running out.
    for (int entry = 1; entry <= 2; ++entry) {
        state.OnStateEnter(animator, info, 0);
        for (int i = 0; i < 4; ++i) {
            info.normalizedTime = 0.3f * static_cast<float>(i);
            state.OnStateUpdate(animator, info, 0);
        }
        EXPECT_EQ(swings, entry);
    }
}

TEST_F(NpcWeaponUseTest, TheNpcsHitsCarryTheWeaponsDamageAndAnEmptyGunIsLoadedOnWaking) {
    HumanoidStatusNPC& npc = Fighter(Case({{true, 5, 10}}));
    HumanoidStatusNPC& victim = Fighter(Case({}), {0.0f, 0.0f, 2.0f});
    RangedWeapon* gun = Gun(npc, 0);
    gun->Damage = 25.0f;
    const float before = victim.Health.Current;
    // The hit is announced directly, without firing. Damage was changed after the NPC took the
    // gun, so the loss of 25 shows that the value is read when the hit arrives.
    gun->InflictDamageEvent.Invoke(gun, &npc, &victim, victim.GetTransform().Position(),
                                   Vec3::Forward, 0.0f);
    EXPECT_FLOAT_EQ(before - victim.Health.Current, 25.0f);

    gun->SetAmmoInCartridgeCount(0);
    SceneObject& controller = Weapons(npc).GetSceneObject();
    // Switching the weapon controller off and on wakes it again. The empty cartridge then takes 5
    // of the 10 rounds in reserve, which leaves 5.
    controller.SetActive(false);
    controller.SetActive(true);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 5);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 5);
}

// ---------------------------------------------------------------------------------------------
// The robot's smash and the forced vehicle exit

TEST_F(NpcWeaponUseTest, TheSmashBlastsAroundTheNpcAndSparesIt) {
    Template::Register("TestSmash", [](SceneObject& r) {
        auto* blast = r.AddComponent<Game::Weapons::Explosion>();
        blast->MaxDamage = 40.0f;
        // A range of 5 covers both the neighbour 2 units away and the robot at the centre, so
        // distance cannot be what spares the robot.
        blast->ExplosionRange = 5.0f;
        blast->ChangeHumanOnRagdoll = false;
    });
    HumanoidStatusNPC& robot = Fighter(Case({}));
    HumanoidStatusNPC& near = Fighter(Case({}), {0.0f, 0.0f, 2.0f});
    auto& npc = dynamic_cast<HumanoidNPC&>(*robot.BaseNPC);
    const float robotHealth = robot.Health.Current;
    const float nearHealth = near.Health.Current;

    // Set before the change to Simple, so a missing prefab cannot be the reason why the first
    // smash does nothing. It also has to come first because Smart needs the combat controller.
    Smart(robot).AnimationController->SmashPrefab = Template::Get("TestSmash");
    npc.ChangeController(ControllerType::Simple);
    npc.Smash();
    EXPECT_FLOAT_EQ(near.Health.Current, nearHealth) << "no smash without the combat controller";

    npc.ChangeController(ControllerType::Smart);
    // Set again on the driver in use now, since the change back need not return the same
    // controller object.
    Smart(robot).AnimationController->SmashPrefab = Template::Get("TestSmash");
    // Asks for the smash by its operation name instead of calling Smash, so this route is covered
    // too.
    EXPECT_TRUE(npc.CallOperation(HumanoidNPC::SmashName, {}));
    EXPECT_LT(near.Health.Current, nearHealth);
    EXPECT_FLOAT_EQ(robot.Health.Current, robotHealth) << "the robot is spared";
}

TEST_F(NpcWeaponUseTest, AForcedExitLetsGoOfTheHoldNearItsEndOncePerEntry) {
    HumanoidStatusNPC& npc = Fighter(Case({}));
    Animator& animator = *npc.BaseNPC->NPCAnimator;
    Game::Enemy::ForceGetOutReset exit;
    AnimatorStateInfo info;
    animator.SetBool("ForceGet", true);
    // Entering the state machine arms the release. The updates then hold the flag at 0.9 and drop
    // it at 0.95, so the threshold lies between the two.
    exit.OnStateMachineEnter(animator, 0);
    for (float t : {0.2f, 0.9f}) {
        info.normalizedTime = t;
        exit.OnStateUpdate(animator, info, 0);
        EXPECT_TRUE(animator.GetBool("ForceGet")) << "held at " << t;
    }
    info.normalizedTime = 0.95f;
    exit.OnStateUpdate(animator, info, 0);
    EXPECT_FALSE(animator.GetBool("ForceGet"));
    // Set again in the same entry, it stays: the release comes once per entry.
    animator.SetBool("ForceGet", true);
    exit.OnStateUpdate(animator, info, 0);
    EXPECT_TRUE(animator.GetBool("ForceGet"));
    // A new entry arms the release again. The info still stands at 0.95, so the first update
    // clears the flag at once.
    exit.OnStateMachineEnter(animator, 0);
    exit.OnStateUpdate(animator, info, 0);
    EXPECT_FALSE(animator.GetBool("ForceGet"));
}

}  // namespace
