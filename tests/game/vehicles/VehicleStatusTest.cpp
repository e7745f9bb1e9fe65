// A vehicle's health: the smoke stage by rounded health, the fire of the last stage and its
// ticks with the engine kept off, repair, the player's own car when no repair can be offered,
// one wreck per death, and the wreck coming back with its wheels after its time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/combat/explosions/Explosion.h"
#include "game/economy/HelpfullAdsManager.h"
#include "game/npc/DriverStatus.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Vehicle::DestroyedCar;
using Game::Vehicle::DrivableCar;
using Game::Vehicle::VehicleController;
using Game::Vehicle::VehicleStatus;
using Smoke = Game::Vehicle::VehicleStatus::SmokeState;
using Testing::BodyLayers;

constexpr const char* Ride = "StatusTestRide";
constexpr const char* Wreck = "StatusTestWreck";
constexpr const char* Blast = "StatusTestBlast";
constexpr const char* SmokeNames[] = {"SmokeNone", "SmokeLow", "SmokeMedium", "SmokeCritical"};

using Game::Character::CharacterController::Faction;
using Game::GlobalComponent::HelpfulAds::HelpfullAdsManager;
using Game::GlobalComponent::HelpfulAds::HelpfullAdsType;

// Holds each offer until the test answers it, as a player looking at the advert would.
struct HeldOffers : HelpfullAdsManager {
    std::vector<std::pair<HelpfullAdsType, std::function<void(bool)>>> offers;
    void OfferAssistance(HelpfullAdsType type, std::function<void(bool)> callback) override {
        offers.emplace_back(type, std::move(callback));
    }
    void Answer(bool accepted) {
        ASSERT_FALSE(offers.empty());
        auto callback = std::move(offers.back().second);
        offers.pop_back();
        callback(accepted);
    }
};

class VehicleStatusTest : public Testing::BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        Template::Register(Ride, [](SceneObject& root) { root.AddComponent<VehicleController>(); });
        for (const char* name : SmokeNames) Template::Register(name, [](SceneObject&) {});
        // A wreck with a wheel on each side.
        Template::Register(Wreck, [](SceneObject& root) {
            root.AddComponent<BoxCollider>()->SetSize({1.8f, 1.0f, 4.0f});
            root.AddComponent<Rigidbody>()->SetMass(1000.0f);
            auto* wreck = root.AddComponent<DestroyedCar>();
            for (const float x : {-1.0f, 1.0f}) {
                SceneObject* wheel = SceneObject::Create(x < 0.0f ? "WheelL" : "WheelR");
                wheel->GetTransform().SetParent(&root.GetTransform(), false);
                wheel->GetTransform().SetLocalPosition({x, 0.3f, 1.3f});
                wheel->AddComponent<BoxCollider>()->SetSize({0.3f, 0.7f, 0.7f});
                auto* body = wheel->AddComponent<Rigidbody>();
                (x < 0.0f ? wreck->LeftWheels : wreck->RightWheels).emplace_back(body);
            }
        });
        Template::Register(Blast, [](SceneObject& root) {
            auto* blast = root.AddComponent<Game::Weapons::Explosion>();
            blast->AffectedLayerMask = LayerMask::Of(BodyLayers::Character);
        });
        Ground();
    }

    // A parked car with its health on the body, smoke for every stage, and its wreck and blast.
    DrivableCar& Car(const Vector3& at = {0.0f, 0.6f, 0.0f}) {
        SceneObject* o = SceneObject::Create("Car");
        o->SetActive(false);
        o->SetLayer(BodyLayers::BigDynamic);
        o->GetTransform().SetPosition(at);
        o->AddComponent<BoxCollider>()->SetSize({1.8f, 1.0f, 4.0f});
        o->AddComponent<Rigidbody>()->SetMass(1200.0f);
        auto* status = o->AddComponent<VehicleStatus>();
        SceneObject* point = SceneObject::Create("SmokePoint");
        point->GetTransform().SetParent(&o->GetTransform(), false);
        status->SmokePoint = point;
        for (int i = 0; i < 4; ++i)
            status->CarSmokes.push_back({static_cast<Smoke>(i), Template::Get(SmokeNames[i])});
        status->DestroyReplace = Template::Get(Wreck);
        status->Explosion = Template::Get(Blast);
        auto* car = o->AddComponent<DrivableCar>();
        car->VehicleControllerPrefab = Template::Get(Ride);
        o->SetActive(true);
        car->Init();
        return *car;
    }
    static VehicleStatus& Status(DrivableCar& car) { return *car.GetVehicleStatus(); }
    // The ride's controller, as the body takes it for a driver.
    VehicleController& Drive(DrivableCar& car) {
        auto* ride = pool->GetFromPool<VehicleController>(*Template::Get(Ride));
        ride->GetTransform().SetParent(&car.GetTransform(), false);
        car.controller = ride;
        ride->Init(car);
        return *ride;
    }
    static void Hit(VehicleStatus& status, float damage) {
        status.OnHit(Testing::CombatTest::DamageType::Bullet, nullptr, damage, Vec3::Zero, Vec3::Up,
                     0.0f);
    }
    // The smoke shown under the smoke point: the name of its template, or none.
    static std::string ShownSmoke(const VehicleStatus& status) {
        const SceneObject* smoke = status.CurrentSmoke();
        if (!smoke || !smoke->ActiveInHierarchy()) return "";
        if (smoke->GetTransform().Parent() != &status.SmokePoint->GetTransform())
            return "elsewhere";
        return smoke->Name();
    }
    // The hero sits in the car as his own.
    void Seat(DrivableCar& car) {
        auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
        interactions->inVehicle = true;
        interactions->LastDrivableVehicle = &car;
    }
    int WrecksOut() const {
        int n = 0;
        for (DestroyedCar* wreck : World::Current().FindObjectsOfType<DestroyedCar>())
            if (wreck->GetSceneObject().ActiveInHierarchy() &&
                !wreck->GetSceneObject().IsTemplatePrototype())
                ++n;
        return n;
    }
};

TEST_F(VehicleStatusTest, TheSmokeStageFollowsTheHealthRoundedToATenth) {
    struct Case {
        float fraction;
        Smoke stage;
    } cases[] = {
        {0.74f, Smoke::Low},       // 0.7 is not above 0.7
        {0.75f, Smoke::None},      // 0.8
        {0.5f, Smoke::Medium},     // not above 0.5
        {0.25f, Smoke::Critical},  // 0.2
        {0.05f, Smoke::Critical},  // 0.0 changes nothing: the stage stays
        {1.0f, Smoke::None},
    };
    DrivableCar& car = Car();
    VehicleStatus& status = Status(car);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        status.Health.Current = c.fraction * status.Health.Max;
        status.UpdateSmokeState();
        EXPECT_EQ(status.CurrentSmokeState(), c.stage);
        EXPECT_EQ(ShownSmoke(status),
                  std::string(SmokeNames[static_cast<int>(c.stage)]) + "(Clone)");
    }
}

// The fire burns 10 a second from the moment it starts, so 35 health last three seconds; the
// engine stays off all the while (the ride's step no longer switches it on again).
TEST_F(VehicleStatusTest, ABurningCarDiesOnItsFourthTickWithItsEngineOff) {
    DrivableCar& car = Car();
    VehicleController& ride = Drive(car);
    VehicleStatus& status = Status(car);
    status.Health.Current = 35.0f;
    status.IgniteCar();
    EXPECT_TRUE(status.IsBurning());
    EXPECT_FLOAT_EQ(status.Health.Current, 25.0f) << "the first tick at once";
    for (int i = 0; i < 140; ++i) {
        Steps(1);
        ASSERT_FALSE(ride.EngineEnabled()) << "step " << i;
    }
    EXPECT_FALSE(status.IsDead());
    EXPECT_FLOAT_EQ(status.Health.Current, 5.0f);
    StepSeconds(0.3f);
    EXPECT_TRUE(status.IsDead()) << "the fourth tick, 3 s after the fire started";
    EXPECT_EQ(WrecksOut(), 1);
    EXPECT_FALSE(car.GetSceneObject().ActiveSelf()) << "the car went back to the pool";
}

TEST_F(VehicleStatusTest, RepairPutsTheFireOutAndStartsTheEngineOrOnlyHeals) {
    DrivableCar& car = Car();
    VehicleController& ride = Drive(car);
    VehicleStatus& status = Status(car);
    Hit(status, 80.0f);
    ASSERT_TRUE(status.IsBurning()) << "the critical stage sets it on fire";
    Steps(5);
    ASSERT_FALSE(ride.EngineEnabled());
    status.Repair(60.0f);
    EXPECT_FALSE(status.IsBurning());
    Steps(2);
    EXPECT_TRUE(ride.EngineEnabled());
    EXPECT_EQ(status.CurrentSmokeState(), Smoke::Low) << "0.7 of its health";
    const float health = status.Health.Current;
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(status.Health.Current, health) << "no more burning";

    status.Repair(10.0f);
    EXPECT_FLOAT_EQ(status.Health.Current, health + 10.0f);
    EXPECT_EQ(status.CurrentSmokeState(), Smoke::None);
}

// With the repair service there but no advert to offer, a hit that leaves the player's own car
// at a fifth of its health only hurts it; the car is lost when its health is gone, once.
TEST_F(VehicleStatusTest, ThePlayersOwnCarWithoutARepairOfferIsLostOnlyAtZeroAndOnce) {
    Hero({20.0f, 0.0f, 20.0f});
    SceneObject::Create("Ads")
        ->AddComponent<Game::GlobalComponent::HelpfulAds::HelpfullAdsManager>();
    DrivableCar& car = Car();
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    interactions->inVehicle = true;
    interactions->LastDrivableVehicle = &car;
    VehicleStatus& status = Status(car);
    Hit(status, 0.8f * status.Health.Max);
    EXPECT_FALSE(status.IsDead());
    EXPECT_FALSE(status.Immortal) << "the declined offer leaves it mortal";
    EXPECT_TRUE(status.IsBurning());
    EXPECT_NEAR(status.Health.Current, 0.2f * status.Health.Max - VehicleStatus::BurnDamage, 1e-3f)
        << "the hit, then the fire's first tick";
    EXPECT_EQ(WrecksOut(), 0);

    interactions->inVehicle = false;
    Hit(status, status.Health.Max);
    EXPECT_TRUE(status.IsDead());
    EXPECT_EQ(WrecksOut(), 1);
    status.OnDie();
    status.OnDieAction(false);
    Steps(60);
    EXPECT_EQ(WrecksOut(), 1) << "a late answer or burn tick makes no second wreck";
}

TEST_F(VehicleStatusTest, TheWreckThrowsItsWheelsAndComesBackWithThemAfterFiveSeconds) {
    DrivableCar& car = Car();
    VehicleStatus& status = Status(car);
    Hit(status, 2.0f * status.Health.Max);
    SceneObject* wreck = status.DestroyedObject();
    ASSERT_NE(wreck, nullptr);
    auto* destroyed = wreck->GetComponent<DestroyedCar>();
    ASSERT_EQ(destroyed->StartedTranforms().size(), 2u);
    for (const auto& wheel : destroyed->StartedTranforms())
        EXPECT_EQ(wheel.Object->GetTransform().Parent(), nullptr) << "thrown off the wreck";
    StepSeconds(4.8f);
    EXPECT_TRUE(wreck->ActiveSelf());
    StepSeconds(0.4f);
    EXPECT_FALSE(wreck->ActiveSelf()) << "back in the pool after 5 s";
    for (const auto& wheel : destroyed->StartedTranforms()) {
        EXPECT_EQ(wheel.Object->GetTransform().Parent(), &wreck->GetTransform());
        EXPECT_NEAR(
            Vec3::Distance(wheel.Object->GetTransform().LocalPosition(), wheel.LocalPosition), 0.0f,
            1e-4f);
    }
}

// Hits by the hero on a driven car count against him with its driver's side; hits by anyone
// else, or on an empty car, do not.
TEST_F(VehicleStatusTest, ThePlayersHitsOnADrivenCarWorsenHisRelationsWithItsDriver) {
    auto& player = Hero({20.0f, 0.0f, 20.0f});
    auto& factions = Factions();
    struct Case {
        const char* name;
        bool driven;
        bool byHero;
        float police;  // change of his standing with the police, who protect the civilian driver
    } cases[] = {
        {"the hero shoots a driven car", true, true, -1.0f},
        {"someone else shoots it", true, false, 0.0f},
        {"the hero shoots an empty car", false, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivableCar& car = Car();
        if (c.driven) {
            auto* driver = SceneObject::Create("Driver")->AddComponent<Game::Enemy::DriverStatus>();
            driver->Initialization(true);
            driver->Faction = Faction::Civilian;
            car.CurrentDriver = driver;
        }
        const float before = factions.GetPlayerRelationsValue(Faction::Police);
        Status(car).OnHit(Testing::CombatTest::DamageType::Bullet, c.byHero ? &player : nullptr,
                          5.0f, Vec3::Zero, Vec3::Up, 0.0f);
        EXPECT_FLOAT_EQ(factions.GetPlayerRelationsValue(Faction::Police) - before, c.police);
    }
}

// The repair offer for the hero's own car: while it is open the car takes no health; accepted,
// the hit is forgiven; declined later, the held hit counts then, without a second offer.
TEST_F(VehicleStatusTest, AnOpenRepairOfferHoldsTheHitUntilItIsAnswered) {
    Hero({20.0f, 0.0f, 20.0f});
    auto* ads = SceneObject::Create("Ads")->AddComponent<HeldOffers>();
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "declined");
        DrivableCar& car = Car();
        Seat(car);
        VehicleStatus& status = Status(car);
        const float max = status.Health.Max;
        Hit(status, 0.8f * max);
        ASSERT_EQ(ads->offers.size(), 1u);
        EXPECT_EQ(ads->offers[0].first, HelpfullAdsType::VehicleRepair);
        EXPECT_FLOAT_EQ(status.Health.Current, max) << "immortal while the offer is open";
        Hit(status, 0.5f * max);
        EXPECT_EQ(ads->offers.size(), 1u) << "one offer at a time";
        ads->Answer(accepted);
        EXPECT_FALSE(status.Immortal);
        EXPECT_TRUE(ads->offers.empty()) << "the answer makes no new offer";
        EXPECT_FALSE(status.IsDead());
        if (accepted) {
            EXPECT_FLOAT_EQ(status.Health.Current, max);
        } else {
            EXPECT_TRUE(status.IsBurning());
            EXPECT_NEAR(status.Health.Current, 0.2f * max - VehicleStatus::BurnDamage, 1e-3f)
                << "the held hit, then the fire's first tick";
        }
        ads->offers.clear();
    }
}

// In his robot's car form the hero is offered no repair; at the car's death he is offered a
// heal instead: accepted, nothing is lost; declined, the car is wrecked.
TEST_F(VehicleStatusTest, TheRobotsCarFormIsOfferedAHealAtItsDeathInsteadOfARepair) {
    auto& player = Hero({20.0f, 0.0f, 20.0f});
    player.IsTransformer = true;
    auto* ads = SceneObject::Create("Ads")->AddComponent<HeldOffers>();
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "declined");
        DrivableCar& car = Car();
        Seat(car);
        VehicleStatus& status = Status(car);
        Hit(status, 0.8f * status.Health.Max);
        EXPECT_TRUE(ads->offers.empty()) << "no repair for the car form";
        EXPECT_FALSE(status.IsBurning()) << "the car form shows no smoke or fire";
        Hit(status, status.Health.Max);
        ASSERT_EQ(ads->offers.size(), 1u);
        EXPECT_EQ(ads->offers[0].first, HelpfullAdsType::Heal);
        EXPECT_FALSE(status.IsDead()) << "not before the answer";
        const int wrecks = WrecksOut();
        ads->Answer(accepted);
        EXPECT_EQ(status.IsDead(), !accepted);
        EXPECT_EQ(WrecksOut() - wrecks, accepted ? 0 : 1);
    }
}

}  // namespace
