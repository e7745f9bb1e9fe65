// The hero's body: its move-state rules with the super-flight toggle, stamina, falls and super
// landings, the height limit of flight, swimming and drowning, its stats and what the reset
// control brings back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/effects/Fall.h"
#include "game/character/rope/Rope.h"
#include "game/character/stats/CharacterStatDisplay.h"
#include "game/character/stats/StatBar.h"
#include "game/controls/log/DangerIndicator.h"
#include "game/economy/HelpfullAdsManager.h"
#include "game/npc/DriverStatus.h"
#include "tests/game/character/PlayerFixture.h"

namespace {

using namespace Engine;
using Game::GlobalComponent::HelpfulAds::HelpfullAdsManager;
using Game::GlobalComponent::HelpfulAds::HelpfullAdsType;

// Counts the change notices a stat's display hears.
class NoticeCounter : public Game::Character::Stats::CharacterStatDisplay {
public:
    std::vector<float> notices;
    void UpdateDisplayValue() override {}
    void OnChanged(float amount) override { notices.push_back(amount); }
};

// Keeps every help asked for.
class OfferRecorder : public HelpfullAdsManager {
public:
    std::vector<HelpfullAdsType> offers;
    void OfferAssistance(HelpfullAdsType type, std::function<void(bool)>) override {
        offers.push_back(type);
    }
};

class PlayerBodyTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Ground();
        Hero();
        Steps(1);
    }
    Game::Character::Stats::CharacterStat& Stamina() const { return hero->stats.stamina; }
};

TEST_F(PlayerBodyTest, TheStatsGiveHealthStaminaAndDefencesAndAnUpgradeRaisesThemFull) {
    EXPECT_FLOAT_EQ(hero->Health.Max, 100.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
    EXPECT_FLOAT_EQ(Stamina().Max, 100.0f);
    EXPECT_FLOAT_EQ(Stamina().RegenPerSecond, 100.0f / 60.0f) << "full from empty in 60 s";
    EXPECT_EQ(Game::Character::Stats::StatsManager::Instance(), &hero->stats);
    EXPECT_EQ(Registry().Player(), hero);

    hero->Health.Change(-30.0f);
    Game::Character::Stats::StatsManager::SaveStat(StatsList::Health, 2);
    hero->UpdateStats(false);
    EXPECT_FLOAT_EQ(hero->Health.Max, 140.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 70.0f) << "without refilling";
    hero->UpdateStats(true);
    EXPECT_FLOAT_EQ(hero->Health.Current, 140.0f);
    EXPECT_EQ(Game::Character::Stats::StatsManager::GetStat(StatsList::Health), 2);
}

// One row per rule of the state choice; the first that matches wins.
TEST_F(PlayerBodyTest, TheMoveStateRulesPickTheFirstThatMatches) {
    struct Case {
        const char* name;
        bool sprint, fly, aim, crouch, pending;
        MoveState base;
        bool onGround, superFly;
        MoveState expected;
        bool pendingAfter;
    };
    const MoveState D = MoveState::Default, F = MoveState::Fly;
    const Case cases[] = {
        {"sprint on the ground", true, false, false, false, false, D, true, false,
         MoveState::Sprint, false},
        {"sprint in the air", true, false, false, false, false, D, false, false, D, false},
        {"sprint in flight", true, false, false, false, false, F, false, true, MoveState::FlySprint,
         false},
        {"sprint over aim and crouch", true, false, true, true, false, D, true, false,
         MoveState::Sprint, false},
        {"aim", false, false, true, false, false, D, true, false, MoveState::Aim, false},
        {"aim in flight", false, false, true, false, false, F, false, true, MoveState::FlyAim,
         false},
        {"crouch", false, false, false, true, false, D, true, false, MoveState::Crouch, false},
        {"nothing held", false, false, false, false, false, D, true, false, D, false},
        {"fly without the power", false, true, false, false, false, D, true, false, D, false},
        {"a pending toggle ignores sprint, aim and crouch", true, false, true, true, true, F, true,
         true, F, false},
        {"sprint with fly held is no sprint", true, true, false, false, false, D, true, false, D,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->inputs = {};
        hero->inputs.sprint = c.sprint;
        hero->inputs.fly = c.fly;
        hero->inputs.crouch = c.crouch;
        hero->defMoveState = c.base;
        hero->needToSwitchDefMoveState = c.pending;
        hero->state = MoveState::Default;
        EXPECT_EQ(hero->SelectMoveState(c.aim, c.onGround, c.superFly, 50.0f), c.expected);
        EXPECT_EQ(hero->needToSwitchDefMoveState, c.pendingAfter);
        EXPECT_EQ(hero->defMoveState, c.base) << "no rule but the toggle changes the base";
    }
}

TEST_F(PlayerBodyTest, HoldingFlyTogglesTheBaseStateAtMostOncePerThreeTenthsOfASecond) {
    hero->inputs = {};
    hero->inputs.fly = true;
    hero->moveStateSwitchTime = 0.0f;
    std::vector<float> toggles;
    MoveState base = hero->defMoveState;
    for (int step = 0; step <= 50; ++step) {
        const float now = 10.0f + step * 0.02f;
        // While the toggle waits for the fly control to be let go, sprint is ignored.
        hero->inputs.sprint = step > 0;
        const MoveState before = hero->state;
        EXPECT_EQ(hero->SelectMoveState(false, true, true, now), before)
            << "the state stays while fly is held";
        if (hero->defMoveState != base) {
            toggles.push_back(now);
            base = hero->defMoveState;
        }
    }
    ASSERT_EQ(toggles.size(), 4u);
    for (size_t i = 1; i < toggles.size(); ++i) EXPECT_GT(toggles[i] - toggles[i - 1], 0.3f);
    EXPECT_EQ(hero->defMoveState, MoveState::Default) << "on, off, on, off";
    EXPECT_TRUE(hero->needToSwitchDefMoveState);

    // Once in flight and let go, the new base takes over and the toggle is done.
    hero->defMoveState = MoveState::Fly;
    hero->inputs = {};
    EXPECT_EQ(hero->SelectMoveState(false, false, true, 20.0f), MoveState::Fly);
    EXPECT_FALSE(hero->needToSwitchDefMoveState);
    hero->inputs.sprint = true;
    EXPECT_EQ(hero->SelectMoveState(false, false, true, 20.02f), MoveState::FlySprint);
}

TEST_F(PlayerBodyTest, SprintSpendsStaminaAndIsRefusedWhenASecondOfItIsNotLeft) {
    auto* display = hero->GetSceneObject().AddComponent<NoticeCounter>();
    Stamina().StatDisplay = display;
    Stick().Push(1.0f);
    hero->inputs = {};
    hero->inputs.sprint = true;
    hero->inputs.moveInput = {0.3f, 0.2f};
    hero->ProceedStamina();
    EXPECT_NEAR(Stamina().Current, 100.0f - 0.4f * 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(hero->StaminaRefillDelay, 1.5f);
    EXPECT_EQ(hero->inputs.moveInput, Vector2(0.3f, 1.0f)) << "sprint runs at full stick";
    EXPECT_TRUE(display->notices.empty());

    Stamina().Set(0.39f);
    hero->ProceedStamina();
    EXPECT_FALSE(hero->inputs.sprint) << "cut for the step";
    EXPECT_FLOAT_EQ(Stamina().Current, 0.39f);
    hero->inputs.sprint = true;
    hero->ProceedStamina();
    EXPECT_EQ(display->notices, (std::vector<float>{0.4f, 0.4f})) << "the bar hears it each step";
}

TEST_F(PlayerBodyTest, AJumpCostsFiveAndStaminaRefillsOnlyAfterASecondAndAHalf) {
    Stick().Push(0.0f);
    hero->ChangeStaminaForJump();
    EXPECT_FLOAT_EQ(Stamina().Current, 95.0f);
    const float regenPerStep = 100.0f / 60.0f * 0.02f;
    StepSeconds(1.45f);
    EXPECT_FLOAT_EQ(Stamina().Current, 95.0f) << "still waiting";
    StepSeconds(1.0f);
    // The wait ends within a step of 1.5 s: 47 or 48 steps of refilling in the last second.
    EXPECT_GE(Stamina().Current, 95.0f + 47 * regenPerStep - 1e-3f);
    EXPECT_LE(Stamina().Current, 95.0f + 48 * regenPerStep + 1e-3f);
}

TEST_F(PlayerBodyTest, LowStaminaAsksForHelpBelowAJumpAndPantsBelowFifteenPercent) {
    world.AddSystem<AudioSystem>(true);
    auto* helps = SceneObject::Create("Helps")->AddComponent<OfferRecorder>();
    auto* breath = hero->GetSceneObject().AddComponent<AudioSource>();
    breath->Loop = true;
    breath->SetClip(AudioClip::Create("Breath", 8000, 1, 8000));
    hero->StaminaAduioSource = breath;
    hero->StaminaRefillDelay = 10.0f;
    struct Case {
        float stamina;
        bool help, panting;
    };
    for (const Case& c :
         {Case{50.0f, false, false}, Case{15.1f, false, false}, Case{14.9f, false, true},
          Case{5.0f, false, true}, Case{4.9f, true, true}, Case{16.0f, false, false}}) {
        SCOPED_TRACE(c.stamina);
        helps->offers.clear();
        Stamina().Set(c.stamina);
        hero->inputs = {};
        hero->ProceedStamina();
        EXPECT_EQ(helps->offers.size(), c.help ? 1u : 0u);
        if (c.help) {
            EXPECT_EQ(helps->offers[0], HelpfullAdsType::Stamina);
        }
        EXPECT_EQ(breath->IsPlaying(), c.panting);
    }
}

TEST_F(PlayerBodyTest, AFallHurtsAbove10MetresPerSecondByTheSquareOfTheExcessAndThrowsTheHero) {
    auto* effects =
        SceneObject::Create("Effects")->AddComponent<Game::Character::Effects::EffectManager>();
    hero->OnFallImpact({0.0f, -10.0f, 0.0f});
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
    EXPECT_TRUE(Standing());
    auto* fall = effects->GetComponent<Game::Character::Effects::Fall>();
    EXPECT_TRUE(!fall || !fall->Playing()) << "no camera shake in the first 5 s";

    hero->SetRDCollInvul(true);
    hero->OnFallImpact({0.0f, -12.0f, 0.0f});
    EXPECT_NEAR(hero->Health.Current, 100.0f - 4.0f * 80.0f / 75.0f, 1e-3f);
    EXPECT_EQ(hero->LastDamageType, DamageType::Collision);
    EXPECT_TRUE(Standing()) << "immune to the knock-down";
    hero->SetRDCollInvul(false);

    StepSeconds(5.0f);
    hero->OnFallImpact({0.0f, -12.0f, 0.0f});
    EXPECT_NEAR(hero->Health.Current, 100.0f - 8.0f * 80.0f / 75.0f, 1e-3f);
    EXPECT_FALSE(Standing()) << "thrown into the ragdoll";
    ASSERT_NE(hero->GetCurrentRagdoll(), nullptr);
    EXPECT_NE(WakeUperOf(*hero), nullptr) << "and it gets up again";
    fall = effects->GetComponent<Game::Character::Effects::Fall>();
    ASSERT_NE(fall, nullptr);
    EXPECT_TRUE(fall->Playing());
    EXPECT_FLOAT_EQ(fall->ImpactVelocity, 12.0f);
}

TEST_F(PlayerBodyTest, ASuperLandingHurtsNothingAndSetsOffItsExplosionWhereTheGroundIs) {
    Engine::Template::Register("TestLandingBlast", [](SceneObject&) {});
    hero->LandingExplosionPrefab = Engine::Template::Get("TestLandingBlast");
    hero->UseSuperLandingExplosion = true;
    hero->OnFallImpactSuperhero({3.0f, -30.0f, 0.0f});
    EXPECT_EQ(pool->GetConfig("TestLandingBlast"), nullptr) << "nothing in the first 2 s";
    StepSeconds(2.0f);
    hero->OnFallImpactSuperhero({30.0f, -4.9f, 0.0f});
    EXPECT_EQ(pool->GetConfig("TestLandingBlast"), nullptr) << "only the vertical part counts";
    hero->OnFallImpactSuperhero({0.0f, -30.0f, 0.0f});
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
    EXPECT_TRUE(Standing());
    ASSERT_NE(pool->GetConfig("TestLandingBlast"), nullptr);
    Transform* blast[2] = {};
    ASSERT_EQ(pool->GetItemInUse(std::span<Transform*>(blast)), 1);
    const Vector3 at = hero->GetTransform().Position();
    EXPECT_LT(Vec3::Distance(blast[0]->Position(), {at.x, 0.03f, at.z}), 1e-3f)
        << "on the ground under the hero, lifted by the offset";
}

TEST_F(PlayerBodyTest, FlyingAbove100MetresHurtsAndWarnsUntilTheHeroComesDown) {
    SceneObject* panel = SceneObject::Create("DangerPanel");
    panel->AddComponent<Image>();
    auto* text = SceneObject::Create("DangerText")->AddComponent<Text>();
    SceneObject* o = SceneObject::Create("DangerIndicator");
    o->SetActive(false);
    auto* danger = o->AddComponent<DangerIndicator>();
    danger->Panel = panel;
    danger->Text = text;
    o->SetActive(true);

    hero->rigidbody->SetIsKinematic(true);
    hero->defMoveState = MoveState::Fly;
    hero->GetTransform().SetPosition({0.0f, 99.0f, 0.0f});
    Steps(1);
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
    EXPECT_FALSE(danger->IsActive);
    hero->GetTransform().SetPosition({0.0f, 100.5f, 0.0f});
    Steps(50);
    EXPECT_NEAR(hero->Health.Current, 75.0f, 1e-3f) << "25 a second";
    EXPECT_TRUE(danger->IsActive);
    EXPECT_EQ(text->GetText(), "You are too hight. \xD0\xA1ome down!");
    hero->defMoveState = MoveState::Default;
    Steps(1);
    EXPECT_FALSE(danger->IsActive) << "on foot the height does not count";
}

TEST_F(PlayerBodyTest, SwimmingSpendsStaminaAndWithNoneLeftTheHeroDrowns) {
    // Its surface at y = 0, where the water object stands.
    SceneObject* water = Box("Harbour", {0.0f, 0.0f, 0.0f}, {20.0f, 8.0f, 20.0f}, 4);
    water->GetComponent<BoxCollider>()->SetCenter({0.0f, -4.0f, 0.0f});
    water->GetComponent<Collider>()->SetIsTrigger(true);
    auto* sensor = hero->GetSceneObject().GetComponent<Game::Character::SurfaceSensor>();
    hero->rigidbody->SetIsKinematic(true);
    hero->GetTransform().SetPosition({0.0f, -1.5f, 0.0f});
    sensor->OnTriggerEnter(*water->GetComponent<Collider>());
    Steps(1);
    EXPECT_FALSE(hero->IsSwiming) << "1.5 m of water over the feet is wading";

    hero->GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    Steps(1);
    EXPECT_TRUE(hero->IsSwiming);
    EXPECT_GT(hero->GetTransform().Position().y, -3.0f) << "rising to the surface";
    const float before = Stamina().Current;
    Steps(50);
    EXPECT_NEAR(Stamina().Current, before - 0.4f, 1e-3f);
    EXPECT_FALSE(hero->IsDrowning);
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);

    Stamina().Set(0.0f);
    Steps(50);
    EXPECT_TRUE(hero->IsDrowning);
    EXPECT_NEAR(hero->Health.Current, 90.0f, 0.25f) << "10 a second";
    EXPECT_EQ(hero->LastDamageType, DamageType::Water);
}

}  // namespace

namespace {

// Switched on again after a ragdoll or a vehicle, the hero's capsule stands upright; back on
// foot after flight, his body loses the flight's drag.
TEST_F(PlayerBodyTest, TheBodyStandsUprightWhenEnabledAndLosesTheFlightsDragOnFoot) {
    auto* capsule = hero->GetComponent<CapsuleCollider>();
    Stick().SetCapsuleToHorizontal();
    ASSERT_NE(capsule->Radius(), 0.3f);
    hero->SetEnabled(false);
    hero->SetEnabled(true);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);

    auto* body = hero->GetComponent<Rigidbody>();
    const float onFoot = body->Drag();
    body->SetDrag(onFoot + 4.0f);
    hero->defMoveState = MoveState::Fly;
    hero->ResetMoveState();
    EXPECT_EQ(hero->defMoveState, MoveState::Default);
    EXPECT_FLOAT_EQ(body->Drag(), onFoot);
}

// Back from the dead the rope he died with is put away and his vehicle sensor works again.
TEST_F(PlayerBodyTest, ResurrectionPutsTheRopeAwayAndSwitchesTheVehicleSensorOn) {
    auto* sensor = SceneObject::Create("CharacterSensor");
    sensor->GetTransform().SetParent(&hero->GetTransform(), false);
    hero->CharacterSensor = sensor;
    auto* ropeObject = SceneObject::Create("Rope");
    ropeObject->GetTransform().SetParent(&hero->GetTransform(), false);
    ropeObject->AddComponent<LineRenderer>();
    auto* rope = ropeObject->AddComponent<RopeNamespace::Rope>();
    Stick().rope = rope;
    Steps(1);
    rope->ShootTarget({0.0f, 10.0f, 10.0f}, 0.2f, 0.2f, false);
    ASSERT_TRUE(rope->RopeEnabled());
    sensor->SetActive(false);
    hero->Die();
    hero->Resurrect();
    EXPECT_FALSE(rope->RopeEnabled()) << "no rope hangs from the risen hero";
    EXPECT_TRUE(sensor->ActiveSelf());
}

// Healing reaches the proxy that sits for him at the wheel, which NPCs shoot at.
TEST_F(PlayerBodyTest, HealingReachesTheDriverProxyToo) {
    auto* proxy = SceneObject::Create("Driver")->AddComponent<Game::Enemy::DriverStatus>();
    proxy->Health.Setup(40.0f, 100.0f);
    hero->Health.Setup(40.0f, 100.0f);
    hero->InitiatedDriverStatus = proxy;
    hero->AddHealth(20.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 60.0f);
    EXPECT_FLOAT_EQ(proxy->Health.Current, 60.0f);
}

// Below 15 % of his stamina the bar blinks in its own colour.
TEST_F(PlayerBodyTest, TheStaminaBarBlinksInItsColourBelowFifteenPercent) {
    auto* o = SceneObject::Create("StaminaBar");
    o->SetActive(false);
    o->AddComponent<Slider>();
    auto* bar = o->AddComponent<Game::Character::Stats::StatBar>();
    bar->BlinkingAnimator = o->AddComponent<Animator>();
    bar->blinkingImage = o->AddComponent<Image>();
    bar->DoSetColor = true;
    bar->BarColor = {0.2f, 0.4f, 0.9f, 1.0f};
    Stamina().StatDisplay = bar;
    hero->StaminaRefillDelay = 10.0f;
    for (const float stamina : {50.0f, 15.1f, 14.9f}) {
        SCOPED_TRACE(stamina);
        bar->delayedBlink = false;
        Stamina().Set(stamina);
        hero->inputs = {};
        hero->ProceedStamina();
        EXPECT_EQ(bar->delayedBlink, stamina < 15.0f) << "the hidden bar keeps its blink";
    }
    const Color shown = bar->blinkingImage->GetColor();
    EXPECT_FLOAT_EQ(shown.b, 0.9f);
    EXPECT_FLOAT_EQ(shown.a, 0.0f);
}

}  // namespace

namespace {

// The bullet and energy defences are the player's own stats, each softening its own kind of
// hit only: a bullet by the bullet level, an energy hit by the energy level.
TEST_F(PlayerBodyTest, BulletAndEnergyHitsAreSoftenedEachByItsOwnDefence) {
    for (auto& row : hero->stats.upgradeValues.m_Details) {
        if (row.stat == StatsList::BulletsDefence)
            std::fill(row.values.begin(), row.values.end(), 0.5f);
        if (row.stat == StatsList::EnergyDefence)
            std::fill(row.values.begin(), row.values.end(), 0.2f);
    }
    hero->UpdateStats(true);
    struct Case {
        DamageType type;
        float taken;
    };
    for (const Case& c : {Case{DamageType::Bullet, 5.0f}, Case{DamageType::Energy, 8.0f},
                          Case{DamageType::MeleeHit, 10.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        hero->Health.Setup();
        hero->OnHit(c.type, nullptr, 10.0f, Vec3::Zero, Vec3::Zero, 0.0f);
        EXPECT_FLOAT_EQ(hero->Health.Max - hero->Health.Current, c.taken);
    }
}

}  // namespace
