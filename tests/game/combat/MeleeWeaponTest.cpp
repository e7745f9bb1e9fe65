// Melee weapons: a blow's damage window inside its animation, one hit per entity per window, the
// attack speed upgrade, and whom a blow on a body part or a ragdoll's limb hurts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/MeleeDamageTrigger.h"
#include "game/combat/MeleeWeapon.h"
#include "game/npc/BodyPartDamageReciever.h"
#include "game/npc/RagdollDamageReciever.h"
#include "game/npc/RagdollStatus.h"
#include "tests/game/combat/WeaponFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::MeleeAttackState;
using Game::Weapons::MeleeDamageTrigger;
using Game::Weapons::MeleeWeapon;

// Steps a simulated world through a bat's blows and checks whom they hurt, when, and how often.
// The holder, the bat and its trigger box form one hierarchy built before each test, so a test
// places its victims, strikes with Blow and lets time pass. Hits come back through the recorder,
// which listens to the weapon itself, so what is counted is what the bat reports. Victims are
// moved by hand, and the steps after each move let the physics see them enter or leave the box.
class MeleeWeaponTest : public Testing::WeaponTest {
protected:
    // A gang member at the origin holding a bat whose one blow lasts a second, its trigger a
    // box in front of him; the holder's hits are recorded.
    void SetUp() override {
        WeaponTest::SetUp();
        SceneObject* body =
            Box("Thug", {0, 1, 0}, {0.4f, 0.4f, 0.4f}, Testing::BodyLayers::Ragdoll);
        // A body that moves, as a fighter is: a trigger finds only what a moving body meets.
        body->AddComponent<Rigidbody>()->SetIsKinematic(true);
        thug = body->AddComponent<HitEntity>();
        thug->Faction = Faction::Gang;
        thug->Initialization(true);
        SceneObject* o = SceneObject::Create("Bat");
        o->SetActive(false);
        o->GetTransform().SetParent(&body->GetTransform(), false);
        SceneObject* t = SceneObject::Create("Trigger");
        t->GetTransform().SetParent(&o->GetTransform(), false);
        // Centred 1.5 in front of the holder and one unit a side, the box reaches from z 1 to z 2
        // at height 1. That leaves out the holder's own body at the origin, and a victim at (0, 1,
        // 1.5) stands in its middle.
        t->GetTransform().SetLocalPosition({0, 0, 1.5f});
        auto* box = t->AddComponent<BoxCollider>();
        box->SetSize({1, 1, 1});
        box->SetIsTrigger(true);
        trigger = t->AddComponent<MeleeDamageTrigger>();
        bat = o->AddComponent<MeleeWeapon>();
        bat->Damage = 20.0f;
        bat->AttackDelay = 1.0f;
        // The entry ties the attack state to its length and to the trigger that the blow opens.
        // Blow passes the same state, so the two must be changed together.
        bat->MeleeAnimations = {{MeleeAttackState::DoubleArmHit1, 1.0f, trigger}};
        o->SetActive(true);
        Steps(1);
        bat->Init();
        recorder.Listen(*bat);
    }
    void Blow() { bat->MeleeAttack(static_cast<int>(MeleeAttackState::DoubleArmHit1)); }

    HitEntity* thug = nullptr;
    MeleeWeapon* bat = nullptr;
    MeleeDamageTrigger* trigger = nullptr;
    Testing::WeaponHits recorder;
};

TEST_F(MeleeWeaponTest, ABlowOfOneSecondHurtsOnlyFromAFifthOfItToItsEndAndOncePerEntity) {
    HitEntity& victim = Target("Victim", Faction::Civilian, {0, 1, 1.5f}, {0.5f, 0.5f, 0.5f});
    victim.Faction = Faction::Police;
    Steps(2);
    EXPECT_FALSE(trigger->IsOpen()) << "closed until a blow";
    Blow();
    EXPECT_TRUE(bat->IsOnCooldown());
    // The two waits of 0.14 s put the checks at 0.14 s and 0.28 s, one on each side of the opening
    // at a fifth of the second.
    StepSeconds(0.14f);
    EXPECT_TRUE(recorder.hits.empty()) << "before 0.2 s";
    StepSeconds(0.14f);
    ASSERT_EQ(recorder.hits.size(), 1u) << "the window opened at 0.2 s";
    EXPECT_EQ(recorder.hits[0].victim.Get(), &victim);
    EXPECT_EQ(recorder.hits[0].defenceReduction, 0.0f);
    // Out of the trigger and back in the same window: no second hit.
    victim.GetTransform().SetPosition({5, 1, 5});
    // The steps spent outside matter: without them the two moves would cancel out and no second
    // entry would take place.
    Steps(3);
    victim.GetTransform().SetPosition({0, 1, 1.5f});
    Steps(3);
    EXPECT_EQ(recorder.hits.size(), 1u) << "once per window";
    // With the 0.28 s and the six steps already gone, this wait carries the blow past its full
    // second.
    StepSeconds(0.7f);
    EXPECT_FALSE(trigger->IsOpen()) << "closed at 1 s";
    victim.GetTransform().SetPosition({5, 1, 5});
    Steps(3);
    victim.GetTransform().SetPosition({0, 1, 1.5f});
    Steps(3);
    EXPECT_EQ(recorder.hits.size(), 1u) << "no hit after the window";

    // The next blow's window hits again.
    bat->lastAttackTime = -100.0f;
    victim.GetTransform().SetPosition({5, 1, 5});
    Steps(2);
    // The victim is still outside when this blow starts and comes in after 0.3 s, so the hit comes
    // from entering a window that is already open.
    Blow();
    StepSeconds(0.3f);
    victim.GetTransform().SetPosition({0, 1, 1.5f});
    Steps(3);
    EXPECT_EQ(recorder.hits.size(), 2u);
}

TEST_F(MeleeWeaponTest, TheAttackSpeedShortensTheDelayAndTheWindowsAndNeverSlowsThemAgain) {
    Player& hero = Hero({20, 0, 0});
    Game::Character::Stats::StatsMas row;
    row.stat = StatsList::MeleeWeaponAttackSpeed;
    // The whole row holds one value, so the result does not depend on which entry the hero's level
    // picks. A speed of 2 turns one second into 1 / 2 = 0.5 s.
    std::fill(row.values.begin(), row.values.end(), 2.0f);
    hero.stats.upgradeValues.m_Details.push_back(row);
    bat->UpdateStats(&hero);
    EXPECT_FLOAT_EQ(bat->AttackDelay, 0.5f);
    EXPECT_FLOAT_EQ(bat->MeleeAnimations[0].AnimationLength, 0.5f);
    // The stored row is edited, because push_back made a copy and a change to the local one would
    // not reach the hero.
    auto& values = hero.stats.upgradeValues.m_Details.back().values;
    std::fill(values.begin(), values.end(), 1.5f);
    // Applied to the original second, 1.5 would give about 0.67 s, and applied to the shortened
    // delay about 0.33 s. Staying at 0.5 s rules out both.
    bat->UpdateStats(&hero);
    EXPECT_FLOAT_EQ(bat->AttackDelay, 0.5f) << "a slower speed is not taken";
    EXPECT_FLOAT_EQ(bat->MeleeAnimations[0].AnimationLength, 0.5f);
    bat->SetDamage(35.0f);
    EXPECT_FLOAT_EQ(trigger->Damage, 35.0f);
}

TEST_F(MeleeWeaponTest, ABlowOnABodyPartOrARagdollsLimbHurtsTheBodyBehindIt) {
    HitEntity& owner = Target("Gangster", Faction::Civilian, {8, 1, 8}, {0.5f, 0.5f, 0.5f});
    owner.Faction = Faction::Police;
    SceneObject* hitBox =
        Box("HeadHitBox", {0, 1, 1.5f}, {0.3f, 0.3f, 0.3f}, Testing::BodyLayers::Character);
    auto* part = hitBox->AddComponent<Game::Enemy::BodyPartDamageReciever>();
    // The owner stands at (8, 1, 8), far from the bat, so a hit on him can come only by way of the
    // part.
    part->RerouteEntity = &owner;
    SceneObject* rag = SceneObject::Create("Ragdoll");
    auto* status = rag->AddComponent<Game::Enemy::RagdollStatus>();
    status->Faction = Faction::Police;
    SceneObject* limbObject =
        Box("Forearm", {20, 1, 20}, {0.3f, 0.3f, 0.3f}, Testing::BodyLayers::Ragdoll);
    auto* limb = limbObject->AddComponent<Game::Enemy::RagdollDamageReciever>();
    limb->RdStatus = status;
    Steps(2);
    Blow();
    StepSeconds(0.3f);
    // Both moves fall inside the same window: the hit box leaves and the limb takes its place. The
    // second hit still counts because the entity behind it is a different one.
    hitBox->GetTransform().SetPosition({20, 1, 20});
    limbObject->GetTransform().SetPosition({0, 1, 1.5f});
    Steps(3);
    ASSERT_EQ(recorder.hits.size(), 2u);
    EXPECT_EQ(recorder.hits[0].victim.Get(), &owner) << "the body part's owner";
    EXPECT_EQ(recorder.hits[1].victim.Get(), status) << "the ragdoll's status";
}

}  // namespace
