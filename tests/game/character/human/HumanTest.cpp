// A humanoid body in a small scene: knock-down immunity holds, collision damage and its
// multipliers, the fling check, the hand-over to the ragdoll with the last hit's velocity and
// the way back on its feet, the drops on death, and what its weapon lets it do.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "game/character/player/PlayerDieManager.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/WeaponController.h"
#include "game/economy/PickUpManager.h"
#include "game/npc/DriverStatus.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::AttackState;
using Game::Character::CharacterController::MeleeAttackState;
using Game::Character::CharacterController::RangedAttackState;
using Game::Weapons::WeaponArchetype;
using Testing::BodyLayers;
using Testing::SteeredDriver;

// These tests build humanoid bodies with the base fixture, act on them directly and then step the
// world to watch the result. Most knock-downs come from contacts assembled by hand and passed to
// OnCollisionEnter, so the speeds are exact and do not depend on a simulated crash. A knocked-down
// body is deactivated while a ragdoll takes its place, and waking the ragdoll brings the body
// back. Several tests share one ragdoll between bodies, so a case has to release it before the
// next body falls. Weapons, pick-ups, vehicles and water are attached only where a test needs
// them.
class HumanTest : public Testing::BodyTest {
protected:
    // A contact of the other collider with the human: `along` is the relative velocity's
    // component on the contact normal, which points from the other towards the human.
    Collision Contact(Collider& other, const Human& human, const Vector3& relativeVelocity,
                      const Vector3& normal) {
        Collision c;
        c.collider = &other;
        c.rigidbody = other.AttachedRigidbody();
        c.transform = &other.GetTransform();
        c.relativeVelocity = relativeVelocity;
        ContactPoint p;
        p.point = human.GetTransform().Position() + Vector3(0, 1, 0);
        p.normal = normal;
        c.contacts.push_back(p);
        return c;
    }
    // The body's own object is inactive while its ragdoll stands in, so being active is what
    // counts as on its feet.
    static bool Standing(const Human& h) { return h.GetSceneObject().ActiveSelf(); }
};

TEST_F(HumanTest, ImmunityHoldsCountTheirHoldersAndTheFullOneHoldsBoth) {
    Human& h = Humanoid({0, 0, 0});
    // Two holds need two releases, as when two separate causes protect the body at the same time.
    h.SetRDCollInvul(true);
    h.SetRDCollInvul(true);
    h.SetRDCollInvul(false);
    EXPECT_TRUE(h.RDCollInvul()) << "one holder still holds";
    h.SetRDCollInvul(false);
    EXPECT_FALSE(h.RDCollInvul());
    // The count must stop at 0. If this extra release took it to -1, the next hold would only
    // bring it back to 0 and the body would be unprotected.
    h.SetRDCollInvul(false);
    h.SetRDCollInvul(true);
    EXPECT_TRUE(h.RDCollInvul()) << "a release without a hold takes nothing away";

    // The collision hold from just above is still on, but the full immunity needs the explosion
    // hold as well.
    EXPECT_FALSE(h.RDFullInvul());
    h.SetRDExpInvul(true);
    EXPECT_TRUE(h.RDFullInvul());
    // Both counts go from 1 to 2, so the two single releases that follow leave 1 on each and the
    // body stays fully immune.
    h.SetRDFullInvul(true);
    h.SetRDCollInvul(false);
    h.SetRDExpInvul(false);
    EXPECT_TRUE(h.RDFullInvul()) << "the full hold is one more on each";
    h.SetRDFullInvul(false);
    EXPECT_FALSE(h.RDCollInvul());
    EXPECT_FALSE(h.RDExpInvul());
}

// Damage is the speed along the normal without its sign, times 3 for a big dynamic body and times
// 2 from behind, and the limit of 10 applies to the product. So 4 × 3 = 12 hurts, 3 × 3 = 9 does
// nothing, 6 × 2 = 12 hurts, and 4 × 3 × 2 gives 24.
TEST_F(HumanTest, ACollisionOfTenHurtsAndKnocksDownWithItsMultipliersWhateverItsSign) {
    Ground();
    struct Case {
        const char* name;
        Vector3 relativeVelocity;
        Vector3 normal;
        bool bigDynamic;
        float damage;  // 0: nothing happens
    };
    // The human faces +z: a hit from behind moves along +z.
    const Case cases[] = {
        {"ten from the front", {0, 0, -10}, {0, 0, -1}, false, 10},
        {"just under ten", {0, 0, -9.99f}, {0, 0, -1}, false, 0},
        {"twelve reported the other way round", {0, 0, -12}, {0, 0, 1}, false, 12},
        {"four from a big dynamic body", {0, 0, -4}, {0, 0, -1}, true, 12},
        {"three from a big dynamic body", {0, 0, -3}, {0, 0, -1}, true, 0},
        {"six from behind", {0, 0, 6}, {0, 0, 1}, false, 12},
        {"four from behind, big and dynamic", {0, 0, 4}, {0, 0, 1}, true, 24},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh body for each case, 4 m from the last, so that health starts at 100 and earlier
        // hits do not matter.
        Human& h = Humanoid({4.0f * n++, 0, 0}, true, c.name);
        // The crate supplies the collider and its layer, which decides the big dynamic multiplier.
        // The hit itself is the contact built below.
        SceneObject* other = Box("Crate", h.GetTransform().Position() + Vector3(0, 1, 2), Vec3::One,
                                 c.bigDynamic ? BodyLayers::BigDynamic : 0);
        h.OnCollisionEnter(
            Contact(*other->GetComponent<Collider>(), h, c.relativeVelocity, c.normal));
        EXPECT_FLOAT_EQ(h.Health.Current, 100.0f - c.damage);
        EXPECT_EQ(Standing(h), c.damage == 0) << "knocked down by any hit that hurts";
        if (c.damage > 0) {
            EXPECT_EQ(h.LastDamageType, DamageType::Collision);
            // What is stored is the unit contact normal, also in the case where the velocity is
            // reported against it.
            EXPECT_EQ(h.LastHitVector, Vec3::Normalize(c.normal));
            // The shared ragdoll stands in for one body at a time.
            h.GetCurrentRagdoll()->GetComponentInChildren<RagdollWakeUper>()->DeInitRagdoll(
                false, true, true);
        }
    }
}

TEST_F(HumanTest, NoCollisionHurtsABodyWithoutAWakeUpDriverOrInWater) {
    Ground();
    // The second argument leaves out the wake-up driver, which is the one difference from an
    // ordinary body in these tests.
    Human& plain = Humanoid({0, 0, 0}, false, "Plain");
    Human& swimmer = Humanoid({4, 0, 0}, true, "Swimmer");
    swimmer.IsInWater = true;
    for (Human* h : {&plain, &swimmer}) {
        SceneObject* other = Box("Crate", h->GetTransform().Position() + Vector3(0, 1, 2),
                                 Vec3::One, BodyLayers::BigDynamic);
        // At 30 m/s from a big dynamic body this would cost 90 points, so a hit that got through
        // could not be missed.
        h->OnCollisionEnter(Contact(*other->GetComponent<Collider>(), *h, {0, 0, -30}, {0, 0, -1}));
        EXPECT_FLOAT_EQ(h->Health.Current, 100.0f) << h->GetSceneObject().Name();
        EXPECT_TRUE(Standing(*h));
    }
}

TEST_F(HumanTest, AFlingFasterThanTwentyTwoMetresASecondKnocksDownOnlyAfterTwoSeconds) {
    // Without gravity the speed comes from the sideways motion alone, and the body has no fall to
    // add to it.
    Physics::SetGravity(Vec3::Zero);
    struct Case {
        float speed;
        bool immune;
        bool falls;
    };
    for (const Case c : {Case{30, false, true}, Case{20, false, false}, Case{30, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s, immune " << c.immune);
        Human& h = Humanoid({0, 0, 0});
        // Kinematic, so the simulation leaves the body where the loop puts it.
        h.MainRigidbody()->SetIsKinematic(true);
        h.SetRDCollInvul(c.immune);
        Transform& t = h.GetTransform();
        bool before = false;
        // With 0.02 s to a step, 110 steps are 2.2 s, just past the 2 s during which no fling may
        // knock the body down.
        for (int step = 0; step < 110 && Standing(h); ++step) {
            // Moves the body by hand at the case's speed: 30 m/s is 0.6 m a step, 20 m/s is 0.4 m.
            t.SetPosition(t.Position() + Vector3(c.speed * 0.02f, 0, 0));
            Steps(1);
            // Step 95 is 1.9 s in. The gap up to 2 s keeps the check clear of the exact moment at
            // which the knock-down becomes possible.
            if (step < 95 && !Standing(h)) before = true;
        }
        EXPECT_FALSE(before) << "never in the first 2 s";
        EXPECT_EQ(!Standing(h), c.falls);
        // Gives the shared ragdoll back before its body is destroyed, so the next case can use it.
        if (!Standing(h)) WakeUperOf(h)->DeInitRagdoll(false, true, true);
        // Removed at once, because the next body is placed at the same origin.
        Engine::DestroyImmediate(&h.GetSceneObject());
    }
}

TEST_F(HumanTest, TheRagdollStartsInTheBodysPoseWithTheLastHitsVelocity) {
    Physics::SetGravity(Vec3::Zero);
    Human& h = Humanoid({2, 0, 3});
    // A turn and a position away from the origin make sure the pose is really copied; a ragdoll
    // left at its default pose would not match.
    h.GetTransform().SetRotation(Quat::Euler(0, 30, 0));
    h.LastDamage = 100.0f;
    h.LastHitVector = {1, 0, 0};
    SceneObject* ragdoll = nullptr;
    // The call fills in `ragdoll` through its argument, and the next lines check that it is the
    // one the body reports as its own.
    h.ReplaceOnRagdoll(true, ragdoll, false);
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll, h.GetCurrentRagdoll());
    // The damage kept for the push is capped, here from 100 to 35. Divided by 5 it becomes the
    // ragdoll's speed, 7 m/s along the hit vector.
    EXPECT_FLOAT_EQ(h.LastDamage, 35.0f);
    EXPECT_FALSE(Standing(h)) << "the body hides while the ragdoll stands in";
    EXPECT_TRUE(ragdoll->ActiveInHierarchy());
    const Transform* bodyHips = h.GetHips();
    const Transform* ragdollHips = h.GetRagdollHips();
    ASSERT_NE(ragdollHips, nullptr);
    EXPECT_LT(Vec3::Distance(ragdollHips->Position(), bodyHips->Position()), 1e-4f);
    EXPECT_LT(Quat::Angle(ragdollHips->Rotation(), bodyHips->Rotation()), 0.01f);
    // The hips take over the body's layer number, so the ragdoll does not keep the layer of its
    // template here.
    EXPECT_EQ(ragdollHips->GetSceneObject().Layer(), h.LayerNumber);
    Steps(1);
    // Each rigid part must carry the speed. If only the hips had it, the joints would drag the
    // rest along and slow the whole ragdoll down.
    for (Rigidbody* part : ragdoll->GetComponentsInChildren<Rigidbody>())
        EXPECT_NEAR(part->Velocity().x, 7.0f, 0.2f)
            << part->GetSceneObject().Name() << " moves with the hit, 35 / 5";
}

TEST_F(HumanTest, AKnockedDownBodyGetsUpWhereItsRagdollCameToRestWithTheRagdollsHealth) {
    Ground();
    Human& h = Humanoid({0, 0, 0});
    SceneObject* crate = Box("Crate", {0, 1, 2}, Vec3::One, BodyLayers::BigDynamic);
    // 6 m/s times 3 for the big dynamic crate is 18 points, which leaves 82.
    h.OnCollisionEnter(Contact(*crate->GetComponent<Collider>(), h, {0, 0, -6}, {0, 0, -1}));
    ASSERT_FALSE(Standing(h));
    EXPECT_FLOAT_EQ(h.Health.Current, 82.0f);
    RagdollWakeUper* wakeUper = WakeUperOf(h);
    ASSERT_NE(wakeUper, nullptr);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    EXPECT_EQ(Registry().LivingRagdollCount(), 1u);

    // It flies 3.6 m/s backwards, falls, lies still, and the blend begins.
    bool blended = false;
    // Sampled before each step, because the ragdoll is released when the body stands up and its
    // health can no longer be read then.
    float ragdollHealth = 0.0f;
    // 600 steps of 0.02 s make the 12 s limit; the loop ends earlier once the body is up.
    for (int i = 0; i < 600 && !Standing(h); ++i) {
        if (RagdollWakeUper* w = WakeUperOf(h)) {
            // Latched, as the blend is a passing state that may be over by the time the loop ends.
            blended = blended || w->CurrentState != RagdollState::Ragdolled;
            ragdollHealth = w->GetComponent<Game::Enemy::RagdollStatus>()->Health.Current;
        }
        Steps(1);
    }
    EXPECT_TRUE(blended);
    ASSERT_TRUE(Standing(h)) << "up again within 12 s";
    EXPECT_EQ(h.GetCurrentRagdoll(), nullptr);
    EXPECT_FALSE(ragdoll->ActiveSelf()) << "the shared ragdoll is put away";
    // The registry counted one living ragdoll during the knock-down and must let go of it again.
    EXPECT_EQ(Registry().LivingRagdollCount(), 0u);
    EXPECT_FLOAT_EQ(h.Health.Current, ragdollHealth) << "the ragdoll's health comes back";
    EXPECT_GT(h.Health.Current, 50.0f);
    const Vector3 at = h.GetTransform().Position();
    // The hit moved along -z, so a body that got up where it was struck, instead of where the
    // ragdoll came to rest, would fail here.
    EXPECT_LT(at.z, -0.3f) << "thrown back, away from the crate";
    EXPECT_NEAR(at.y, 0.0f, 0.15f) << "on the ground, not in it";
    // Compares the rotation with its own heading alone, so the angle left over is pitch and roll.
    EXPECT_LT(Quat::Angle(h.GetTransform().Rotation(),
                          Quat::Euler(0, h.GetTransform().EulerAngles().y, 0)),
              0.5f)
        << "upright";

    // Standing again, it can be knocked down again.
    Steps(150);
    h.OnCollisionEnter(Contact(*crate->GetComponent<Collider>(), h, {0, 0, -6}, {0, 0, -1}));
    EXPECT_FALSE(Standing(h));
}

TEST_F(HumanTest, ADyingBodyDropsMoneyAndAHealthPackOrAmmunitionAsThePlayerNeeds) {
    // Registers a template under the name and returns its object, so that a drop can be made from
    // it later.
    auto pickup = [](const char* name, auto configure) {
        Template::Register(name, [configure](SceneObject& root) { configure(root); });
        return Template::Get(name);
    };
    SceneObject* money =
        pickup("TestMoney", [](SceneObject& r) { r.AddComponent<Game::PickUps::MoneyPickup>(); });
    SceneObject* ammo = pickup("TestAmmo", [](SceneObject& r) {
        r.AddComponent<Game::PickUps::BulletsPickup>()->BulletType = Game::Weapons::AmmoTypes::mm9;
    });
    std::vector<Ref<Game::PickUps::PickUp>> templates{money->GetComponent<Game::PickUps::PickUp>(),
                                                      ammo->GetComponent<Game::PickUps::PickUp>()};
    // One pack of each size is offered, and the check further down accepts any health pack, so the
    // test does not depend on which size is chosen.
    for (auto size : {Game::PickUps::HealthPackType::Small, Game::PickUps::HealthPackType::Medium,
                      Game::PickUps::HealthPackType::Large}) {
        const std::string name = "TestHealth" + std::to_string(static_cast<int>(size));
        SceneObject* pack = pickup(name.c_str(), [size](SceneObject& r) {
            r.AddComponent<Game::PickUps::HealthPickup>()->HealthPackType = size;
        });
        templates.emplace_back(pack->GetComponent<Game::PickUps::PickUp>());
    }
    SceneObject* service = SceneObject::Create("PickUps");
    // Inactive until the templates are set, so the manager comes on with its list filled.
    service->SetActive(false);
    service->AddComponent<PickUpManager>()->Pickups = templates;
    service->SetActive(true);
    // The drop depends on this player's health. He stands well away from the bodies, which die at
    // x = 10, 20 and 30.
    Hero({50, 0, 50});

    struct Case {
        const char* name;
        float playerHealth;
        bool armed;
        const char* inFront;  // the drop's kind in front of the body, or none
    };
    // The line runs between 50 and 51: at 50 the player gets health, at 51 ammunition for the
    // weapon the body carried. A body without a weapon then leaves money alone.
    const Case cases[] = {{"player hurt", 50, true, "health"},
                          {"player well, body armed", 51, true, "ammo"},
                          {"player well, body unarmed", 80, false, nullptr}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->Health.Current = c.playerHealth;
        Human& h = Humanoid({x += 10, 0, 0}, false, c.name);
        SceneObject* gun = SceneObject::Create("Glock");
        auto* pistol = gun->AddComponent<Game::Weapons::RangedWeapon>();
        pistol->AmmoType = Game::Weapons::AmmoTypes::mm9;
        auto* weapons = h.GetSceneObject().AddComponent<Game::Weapons::WeaponController>();
        weapons->WeaponSet.Slots = {{Game::Weapons::WeaponSlotTypes::None, pistol}};
        // An empty weapon set is what makes the body unarmed; the pistol object still exists but
        // no slot refers to it.
        if (!c.armed) weapons->WeaponSet.Slots.clear();
        weapons->Initialization();
        // The weapon controller was added after the human, so the human is initialised again to
        // take it into account.
        h.InitializationWithoutHPAndAnimator();
        const int before = PickUpManager::Instance().DroppedCount();
        h.Die();
        EXPECT_TRUE(h.IsDead());
        EXPECT_NE(h.GetCurrentRagdoll(), nullptr) << "a ragdoll lies where the body died";
        // Drops of earlier cases are still in use and are listed too. Over the three cases that is
        // at most 2 + 2 + 1 = 5, which fits the 8 places.
        std::array<Game::PickUps::PickUp*, 8> out{};
        const int n = pool->GetItemInUse<Game::PickUps::PickUp>(std::span(out));
        const Vector3 at = h.GetTransform().Position();
        int behind = 0, front = 0;
        for (int i = 0; i < n; ++i) {
            const Vector3 p = out[i]->GetTransform().Position();
            // The body faces +z, so money lies 1 m behind it and the second drop 1 m in front.
            // Drops of the other bodies are 10 m or more away and match neither spot.
            if (Vec3::Distance(p, at - Vector3(0, 0, 1)) < 1e-3f) {
                ++behind;
                EXPECT_NE(dynamic_cast<Game::PickUps::MoneyPickup*>(out[i]), nullptr);
            }
            if (Vec3::Distance(p, at + Vector3(0, 0, 1)) < 1e-3f) {
                ++front;
                if (std::string(c.inFront) == "health")
                    EXPECT_NE(dynamic_cast<Game::PickUps::HealthPickup*>(out[i]), nullptr);
                else
                    EXPECT_NE(dynamic_cast<Game::PickUps::BulletsPickup*>(out[i]), nullptr);
            }
        }
        EXPECT_EQ(behind, 1) << "money behind the body";
        EXPECT_EQ(front, c.inFront ? 1 : 0);
        EXPECT_EQ(PickUpManager::Instance().DroppedCount(), before + 1 + (c.inFront ? 1 : 0));
        // The next body takes the shared ragdoll.
        h.ClearCurrentRagdoll();
    }

    // A spare waiting in the pool's holder is no body in the street: it drops nothing.
    Human& spare = Humanoid({90, 0, 0}, false, "Spare");
    // Being a child of the pool's object marks the body as a spare. It still dies when told to,
    // but makes neither drops nor a ragdoll.
    spare.GetTransform().SetParent(&pool->GetTransform());
    const int before = PickUpManager::Instance().DroppedCount();
    spare.Die();
    EXPECT_TRUE(spare.IsDead());
    EXPECT_EQ(PickUpManager::Instance().DroppedCount(), before);
    EXPECT_EQ(spare.GetCurrentRagdoll(), nullptr);
}

TEST_F(HumanTest, ADeathWithoutPickUpTemplatesStillLeavesARagdoll) {
    Human& h = Humanoid({0, 0, 0}, false);
    // No pick-up templates are set up here, so the money drop has nothing to use. That is logged,
    // and the death must go on to the ragdoll regardless.
    h.Die();
    EXPECT_TRUE(h.IsDead());
    EXPECT_NE(h.GetCurrentRagdoll(), nullptr);
    EXPECT_TRUE(log.Contains("Pickup Money not assigned!"));
}

TEST_F(HumanTest, TheAttackStateFollowsTheWeaponInHand) {
    Human& h = Humanoid({0, 0, 0}, false);
    SceneObject* gunObject = SceneObject::Create("Glock");
    auto* gun = gunObject->AddComponent<Game::Weapons::RangedWeapon>();
    gun->RangedWeaponType = Game::Weapons::RangedWeaponType::Revolver;
    // Six rounds fit, none are loaded yet and twelve are in reserve, so the first draw has to load
    // the gun.
    gun->AmmoCartridgeCapacity = 6;
    gun->AmmoOutOfCartridgeCount = 12;
    SceneObject* batObject = SceneObject::Create("Bat");
    auto* bat = batObject->AddComponent<Game::Weapons::MeleeWeapon>();
    bat->MeleeType = Game::Character::CharacterController::MeleeWeaponType::DoubleHand;
    auto* weapons = h.GetSceneObject().AddComponent<Game::Weapons::WeaponController>();
    weapons->Weapons = {gun, bat};
    weapons->Initialization();
    h.InitializationWithoutHPAndAnimator();
    Steps(1);

    struct Case {
        const char* name;
        Game::Weapons::Weapon* weapon;
        bool attack;
        bool cooling;
        bool animations;
        // Held as plain numbers so that a row can be compared directly. For the gun 1 is shooting
        // and 0 is aiming while it cools down; -1 means no ranged attack.
        int melee, ranged;
        // Aim and attack part ways during the cool-down: the weapon stays raised but no blow or
        // shot is allowed.
        bool aim, canAttack;
    };
    const int none = static_cast<int>(MeleeAttackState::None);
    const int idle = static_cast<int>(MeleeAttackState::Idle);
    const int blow = static_cast<int>(MeleeAttackState::DoubleArmHit1);
    const Case cases[] = {
        {"gun, not attacking", gun, false, false, false, none, -1, false, false},
        {"gun, shooting", gun, true, false, false, none, 1, true, true},
        {"gun, cooling down", gun, true, true, false, none, 0, true, false},
        {"bat, swinging", bat, true, false, true, blow, -1, true, true},
        {"bat, cooling down", bat, true, true, true, idle, -1, true, false},
        {"bat without blows", bat, true, false, false, none, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(h.ChangeTypeOfWeapon(c.weapon->Archetype));
        if (c.weapon == gun) {
            // Loading takes 6 of the 12 rounds. The rows with the gun already in hand must not
            // take more.
            EXPECT_EQ(gun->ammoInCartridgeCount, 6)
                << "drawn with an empty cartridge, loaded at once";
        }
        // An attack at the present moment leaves the weapon cooling down, while one at -1000 s
        // lies far enough back to be over.
        c.weapon->lastAttackTime = c.cooling ? Time::GetTime() : -1000.0f;
        // Cleared for each row, so the blow added for one row does not carry over to the row
        // without blows.
        bat->MeleeAnimations.clear();
        if (c.animations)
            bat->MeleeAnimations.push_back({MeleeAttackState::DoubleArmHit1, 0.8f, {}});
        const AttackState& s = h.UpdateAttackState(c.attack);
        EXPECT_EQ(static_cast<int>(s.MeleeAttackState), c.melee);
        EXPECT_EQ(static_cast<int>(s.RangedAttackState), c.ranged);
        EXPECT_EQ(s.Aim, c.aim);
        EXPECT_EQ(s.CanAttack, c.canAttack);
        const bool holdsGun = c.weapon == gun;
        EXPECT_EQ(s.RangedWeaponType, holdsGun ? Game::Weapons::RangedWeaponType::Revolver
                                               : Game::Weapons::RangedWeaponType::None);
        EXPECT_EQ(h.GetWeaponType(), c.weapon->Archetype);
    }
    // Changing to the bat gave the 6 loaded rounds back, 6 + 6 = 12, so no ammunition is lost by
    // switching weapons.
    EXPECT_EQ(gun->ammoInCartridgeCount, 0) << "put away, its cartridge went back to the reserve";
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 12);
    // The bat is in hand after the last row, and a melee weapon must not be reported as out of
    // ammunition.
    EXPECT_TRUE(h.CheckWeaponAmmoExist());
}

TEST_F(HumanTest, StepsAreHeardOnlyWhenTheStickIsPushedFarEnough) {
    world.AddSystem<AudioSystem>(true);
    Ground();
    Human& h = Humanoid({0, 0, 0});
    AudioClipPtr clip = AudioClip::Create("Step", 4000, 1, 8000);
    // The same clip twice, so the clip on the source is known whichever of the two is picked.
    h.footsteps = {clip, clip};
    SteeredDriver& stick = Driver(h);
    AudioSource* source = h.AudioSource.Get();
    ASSERT_NE(source, nullptr);
    // The stick's value is quartered before it is compared: 0.2 becomes 0.05 and 0.05 becomes
    // 0.0125, both too little for a sound. The 0.5 further down becomes 0.125 and is enough.
    for (float forward : {0.2f, 0.05f}) {
        stick.Push(forward);
        h.Footsteps();
        EXPECT_FALSE(source->IsPlaying()) << forward << " is quartered below the threshold";
    }
    stick.Push(0.5f);
    h.Footsteps();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), clip);
}

TEST_F(HumanTest, ASwimmerRisesToItsHeightUnderTheSurfaceAndPutsItsWeaponAway) {
    // Starts 4 m down, so reaching the swimming height takes a real climb.
    Human& h = Humanoid({0, -4, 0}, false);
    auto* sensor = h.GetSceneObject().AddComponent<Game::Character::SurfaceSensor>();
    Driver(h).SurfaceSensor = sensor;
    SceneObject* water = Box("Pool", {0, 0, 0}, {20, 6, 20}, 4);
    // A trigger, so the water reports contact without pushing the body out.
    water->GetComponent<Collider>()->SetIsTrigger(true);
    // The entry is handed to the sensor directly, so the body counts as in the water from the
    // first call to Swim.
    sensor->OnTriggerEnter(*water->GetComponent<Collider>());
    SceneObject* fists = SceneObject::Create("Fists");
    auto* hands = fists->AddComponent<Game::Weapons::MeleeWeapon>();
    SceneObject* gun = SceneObject::Create("Glock");
    auto* pistol = gun->AddComponent<Game::Weapons::RangedWeapon>();
    auto* weapons = h.GetSceneObject().AddComponent<Game::Weapons::WeaponController>();
    weapons->WeaponSet.Slots = {{Game::Weapons::WeaponSlotTypes::None, hands}};
    weapons->Weapons = {pistol, hands};
    weapons->Initialization();
    h.InitializationWithoutHPAndAnimator();
    pistol->ammoInCartridgeCount = 3;
    // The gun has to be in hand first, or finding the fists there at the end would prove nothing.
    ASSERT_TRUE(h.ChangeTypeOfWeapon(WeaponArchetype::Ranged));
    // Kinematic, so gravity does not pull against the climb and the height comes from Swim.
    h.MainRigidbody()->SetIsKinematic(true);
    // Swim is called before each step because it moves the body a little at a time; 200 steps give
    // it 4 s to settle.
    for (int i = 0; i < 200; ++i) {
        h.Swim();
        Steps(1);
    }
    EXPECT_NEAR(h.GetTransform().Position().y, h.SwimOffset, 0.01f);
    EXPECT_EQ(weapons->CurrentWeapon(), hands);
}

}  // namespace

namespace {

// Run over, the body was hurt by the vehicle's driver: the one who gets the alarm, the credit
// and the kill event. A car with nobody at the wheel, or a crate, hurts on nobody's behalf.
TEST_F(HumanTest, RunOverTheBodyIsHurtByTheVehiclesDriver) {
    Ground();
    struct Case {
        const char* name;
        // `driven` matters only together with `vehicle`; a crate has no wheel to sit at.
        bool vehicle, driven;
    };
    const Case cases[] = {
        {"a driven car", true, true},
        {"an empty car", true, false},
        {"a crate", false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Human& h = Humanoid({4.0f * n++, 0, 0}, true, c.name);
        // The box is on the big dynamic layer in all three cases, so each one hurts and the cases
        // differ only in who is answerable.
        SceneObject* car = Box("Car", h.GetTransform().Position() + Vector3(0, 1, 2), Vec3::One,
                               BodyLayers::BigDynamic);
        Game::Enemy::DriverStatus* driver = nullptr;
        if (c.vehicle) {
            auto* vehicle = car->AddComponent<Game::Vehicle::DrivableVehicle>();
            // The vehicle's status sits on a child object, not on the object that carries the
            // collider.
            auto* status = SceneObject::Create("Status");
            status->GetTransform().SetParent(&car->GetTransform(), false);
            status->AddComponent<Game::Vehicle::VehicleStatus>();
            if (c.driven) {
                driver = SceneObject::Create("Driver")->AddComponent<Game::Enemy::DriverStatus>();
                vehicle->CurrentDriver = driver;
            }
        }
        h.OnCollisionEnter(Contact(*car->GetComponent<Collider>(), h, {0, 0, -12}, {0, 0, -1}));
        EXPECT_LT(h.Health.Current, 100.0f);
        // `driver` stays null for the empty car and the crate, so this also checks that no owner
        // is recorded for them.
        EXPECT_EQ(h.LastHitOwner.Get(), driver);
        // Releases the shared ragdoll for the next case, if this hit produced one.
        if (h.GetCurrentRagdoll())
            if (auto* w = h.GetCurrentRagdoll()->GetComponentInChildren<RagdollWakeUper>())
                w->DeInitRagdoll(false, true, true);
    }
}

// A pooled body that dies goes back to its pool but leaves its death ragdoll lying where it
// fell, until its time is up; then the ragdoll's own pool takes it away.
TEST_F(HumanTest, APooledBodyThatDiesLeavesItsDeathRagdollForItsTime) {
    Ground();
    SharedRagdoll();
    auto* deaths = SceneObject::Create("Deaths")
                       ->AddComponent<Game::Character::CharacterController::PlayerDieManager>();
    // Assigns the test ragdoll to instant deaths, so the search by template name below can
    // recognise it.
    deaths->RagdolChangers.push_back(
        {DamageType::Instant, Template::Get(Testing::TestRagdollTemplate)});
    // The body comes from a registered template instead of the fixture's usual helper, because it
    // has to belong to a pool for its death to send it back there.
    Template::Register("TestPooledHuman", [](SceneObject& o) {
        o.SetLayer(BodyLayers::Character);
        auto* model = SceneObject::Create("Model");
        model->GetTransform().SetParent(&o.GetTransform(), false);
        auto* animator = o.AddComponent<Animator>();
        animator->SetAvatar(HumanoidSkeleton::Build(model->GetTransform()));
        auto* capsule = o.AddComponent<CapsuleCollider>();
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0.0f, 0.9f, 0.0f});
        o.AddComponent<Rigidbody>()->SetConstraints(FreezeRotation);
        o.AddComponent<SteeredDriver>();
        auto* human = o.AddComponent<Human>();
        human->SetRootModel(model);
        // The ragdoll may lie for 2 s; the two waits at the end fall on either side of that.
        human->DestroyTime = 2.0f;
    });
    Human* h = pool->GetFromPool<Human>(*Template::Get("TestPooledHuman")->GetComponent<Human>());
    ASSERT_NE(h, nullptr);
    h->Initialization(true);
    Steps(2);
    h->Die();
    EXPECT_FALSE(h->GetSceneObject().ActiveSelf()) << "the body is back in its pool";
    SceneObject* lying = nullptr;
    // The search includes inactive objects, such as pooled spares, so each hit is also checked for
    // being active. The name is compared by its beginning, which allows for an instance name
    // longer than the template's.
    for (Animator* a : World::Current().FindObjectsOfType<Animator>(true))
        if (a->GetSceneObject().ActiveInHierarchy() &&
            a->GetSceneObject().Name().starts_with(Testing::TestRagdollTemplate))
            lying = &a->GetSceneObject();
    ASSERT_NE(lying, nullptr) << "the death ragdoll lies where the body fell";
    // 1.5 s is still within the 2 s. The next wait brings the total to 2.5 s, past the limit.
    StepSeconds(1.5f);
    EXPECT_TRUE(lying->ActiveInHierarchy());
    StepSeconds(1.0f);
    EXPECT_FALSE(lying->ActiveInHierarchy()) << "cleared once its time is up";
}

}  // namespace
