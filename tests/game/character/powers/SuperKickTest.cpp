// The super kick as the player meets it: the button's conditions, its stamina and cooldown, a
// target that walks off, and what each kind of target does when kicked.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/WheelCollider.h"
#include "game/character/interactions/Transformer.h"
#include "game/core/stash/PseudoDynamicObject.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "tests/game/character/powers/PowersFixture.h"

namespace {

class SuperKickTest : public Testing::PowersTest {
protected:
    bool Button() const { return kick->SuperKickButton->ActiveSelf(); }
    // Sets the stamina and lets the button catch up, so Button() can be read straight after the
    // call.
    void SetStamina(float value) {
        hero->stats.stamina.Set(value);
        // The button follows what the frame before found.
        Steps(2);
    }
};

TEST_F(SuperKickTest, TheButtonNeedsATargetCloseByAndFiftyStaminaWhichTheKickSpends) {
    Steps(3);
    EXPECT_FALSE(Button());
    // The trigger's centre is 1.1 m ahead of the hero and it is 1.8 m deep, so it covers 0.2 to
    // 2.0 m. The crate spans 1.1 to 1.9 m and lies within it.
    Engine::Rigidbody& crate = Crate("Crate", {0.0f, 0.0f, 1.5f}, 20.0f);
    SetStamina(49.0f);
    Steps(2);
    // The target is found even at 49 stamina, so the hidden button is due to the stamina alone.
    // Exactly 50 is enough.
    EXPECT_EQ(kick->LastTarget(), &crate.GetSceneObject());
    EXPECT_FALSE(Button());
    SetStamina(50.0f);
    EXPECT_TRUE(Button());
    Press("SuperKick");
    // The kick takes the 50 at the press, before the blow lands. The fixture stops regeneration,
    // so the value can be compared exactly.
    EXPECT_FLOAT_EQ(hero->stats.stamina.Current, 0.0f);
    EXPECT_TRUE(SuperKick::isInKickState);
    EXPECT_FALSE(Button());
    // Long enough for the kick to land and its state to clear; the crate's speed is checked only
    // after that.
    StepSeconds(0.6f);
    EXPECT_FALSE(SuperKick::isInKickState);
    EXPECT_GT(crate.Velocity().z, 20.0f);
    EXPECT_GT(crate.Velocity().y, 5.0f);
    EXPECT_FLOAT_EQ(kick->CurrentMultipler(), kick->multipliers.ragdoll);
}

// The robot's body keeps its kick while it morphs into the car; the kick waits for the morph.
TEST_F(SuperKickTest, TheRobotsKickWaitsWhileItsTransformationRuns) {
    hero->IsTransformer = true;
    auto* robot = hero->GetSceneObject().AddComponent<Game::Character::Transformer>();
    robot->isPlayer = false;
    Crate("Crate", {0.0f, 0.0f, 1.5f}, 20.0f);
    Steps(3);
    ASSERT_TRUE(Button());
    // Only the flag is raised and no morph is started, so target and stamina still meet their
    // conditions and the flag alone must hold the kick back.
    robot->transformating = true;
    Steps(2);
    EXPECT_FALSE(kick->KickConditions());
    EXPECT_FALSE(Button());
    // The press reaches the virtual input whether or not the button is showing, so this checks
    // that the kick itself refuses and not just that its button is hidden.
    Press("SuperKick");
    EXPECT_FALSE(SuperKick::isInKickState);
    robot->transformating = false;
    Steps(2);
    EXPECT_TRUE(Button());
}

TEST_F(SuperKickTest, ASecondPressWithinThreeSecondsDoesNothing) {
    // The second press needs a target still within reach. Had a light crate flown off, a refusal
    // would not tell the cooldown from a missing target.
    Crate("Crate", {0.0f, 0.0f, 1.5f}, 2000.0f, Testing::BodyLayers::BigDynamic, 1.2f);
    Steps(3);
    Press("SuperKick");
    ASSERT_FLOAT_EQ(hero->stats.stamina.Current, 50.0f);
    StepSeconds(1.0f);
    // Refilled so that lack of stamina cannot be what stops the second press. The unchanged 100
    // afterwards shows that no 50 was spent.
    SetStamina(100.0f);
    Press("SuperKick");
    EXPECT_FLOAT_EQ(hero->stats.stamina.Current, 100.0f);
    StepSeconds(2.2f);
    // Slightly more than 3.2 s have passed since the first kick. The timer may have dropped below
    // zero by now, but by less than half a second.
    EXPECT_GT(kick->KickTimer(), -0.5f);
}

TEST_F(SuperKickTest, ATargetFartherThanFiveMetresIsDroppedAndTheButtonHides) {
    Engine::Rigidbody& crate = Crate("Crate", {0.0f, 0.0f, 1.5f}, 20.0f);
    Steps(3);
    ASSERT_TRUE(Button());
    // Jumps the crate from 1.5 to 6 m, past the five metre limit. The stamina is untouched, so it
    // is the lost target that hides the button.
    crate.GetSceneObject().GetTransform().SetPosition({0.0f, 0.4f, 6.0f});
    Steps(2);
    EXPECT_EQ(kick->LastTarget(), nullptr);
    EXPECT_FALSE(Button());
}

TEST_F(SuperKickTest, AKickThatKillsAPedestrianIsTheSuperKicksAndHeStaysDown) {
    Human& walker = Humanoid({0.0f, 0.0f, 1.4f});
    walker.Health.Set(60.0f);
    Steps(3);
    ASSERT_EQ(kick->LastTarget(), &walker.GetSceneObject());
    // Kick() is called directly, without the press and its delay, so the results can be read with
    // no frame in between.
    kick->Kick();
    EXPECT_TRUE(walker.Dead);
    EXPECT_EQ(walker.KilledByAbillity, WeaponNameList::SuperKick);
    // No wake-up component on the body means nothing will make him stand up again. The survivor in
    // the next test does have one.
    EXPECT_EQ(WakeUperOf(walker), nullptr);
    EXPECT_FLOAT_EQ(kick->CurrentMultipler(), kick->multipliers.human);
}

TEST_F(SuperKickTest, AKickThatLeavesHimAliveThrowsHimDownToGetUpAgain) {
    Human& tough = Humanoid({0.0f, 0.0f, 1.4f}, true, "Tough");
    // With 500 health the blow that killed at 60 leaves him alive, and he is thrown down with the
    // means to get up.
    tough.Health.Setup(500.0f, 500.0f);
    Steps(3);
    ASSERT_EQ(kick->LastTarget(), &tough.GetSceneObject());
    kick->Kick();
    EXPECT_FALSE(tough.Dead);
    EXPECT_NE(WakeUperOf(tough), nullptr);
}

TEST_F(SuperKickTest, EachKindOfBodyTakesItsOwnFactor) {
    // A loose body first, so the factors after it show nothing is kept from one kick to the next.
    Engine::Rigidbody& crate = Crate("Crate", {0.0f, 0.0f, 1.5f}, 20.0f);
    Steps(3);
    // Kick() is called directly throughout this test, so neither the three second cooldown nor the
    // 50 stamina per press holds up the long row of targets.
    kick->Kick();
    EXPECT_FLOAT_EQ(kick->CurrentMultipler(), kick->multipliers.ragdoll);
    // Each target is switched off after its kick, or it could still be the one found in the
    // trigger when the next is set up.
    crate.GetSceneObject().SetActive(false);

    // A part of a cart: its body is the parent's, and the cart is no vehicle.
    auto* cart = Engine::SceneObject::Create("Cart");
    // The cart's own origin lies 3 m to the side, outside the trigger, which reaches 0.8 m each
    // way. Only its side panel is within reach.
    cart->GetTransform().SetPosition({3.0f, 0.5f, 1.5f});
    cart->AddComponent<Engine::Rigidbody>()->SetMass(50.0f);
    Engine::SceneObject* side =
        Box("Side", {0.0f, 0.5f, 1.5f}, {1.0f, 0.8f, 0.2f}, Testing::BodyLayers::SmallDynamic);
    // The true keeps the panel at its place in the world. Read as a local position it would move
    // to (3, 1, 3), out of the kick's reach.
    side->GetTransform().SetParent(&cart->GetTransform(), true);
    Steps(3);
    // The target is the child with the collider, so the kick has to climb to the parent to find
    // the body it pushes.
    ASSERT_EQ(kick->LastTarget(), side);
    kick->Kick();
    EXPECT_FLOAT_EQ(kick->CurrentMultipler(), kick->multipliers.none);
    cart->SetActive(false);

    // Parked vehicles: only a car has brakes to let go; a motorbike takes its own factor only
    // with a rider on it, every other vehicle the car's.
    auto motorbike = [](Engine::SceneObject& o) {
        o.AddComponent<Game::Vehicle::DrivableMotorcycle>();
    };
    // One row for each parked vehicle. The factor is a pointer to a member of ForceMultipliers,
    // read through the kick's own multipliers, so the rows hold no numbers that would need
    // changing with the tuning.
    struct Ride {
        const char* name;
        std::function<void(Engine::SceneObject&)> add;
        bool rider;
        bool brakesGo;
        float ForceMultipliers::*factor;
    };
    const Ride rides[] = {
        {"car", [](Engine::SceneObject& o) { o.AddComponent<Game::Vehicle::DrivableCar>(); }, false,
         true, &ForceMultipliers::car},
        {"motorbike", motorbike, false, false, &ForceMultipliers::car},
        {"ridden motorbike", motorbike, true, false, &ForceMultipliers::motorcycle},
        {"bicycle", [](Engine::SceneObject& o) { o.AddComponent<Game::Vehicle::DrivableBike>(); },
         false, false, &ForceMultipliers::car},
    };
    for (const Ride& ride : rides) {
        SCOPED_TRACE(ride.name);
        auto* car = Engine::SceneObject::Create(ride.name);
        // Stays inactive until body, vehicle, rider and wheel are attached, so activation never
        // meets a half-built vehicle.
        car->SetActive(false);
        car->GetTransform().SetPosition({3.0f, 0.6f, 1.5f});
        car->AddComponent<Engine::Rigidbody>()->SetMass(1200.0f);
        ride.add(*car);
        if (ride.rider) {
            Engine::SceneObject* seat = Engine::SceneObject::Create("Rider");
            seat->GetTransform().SetParent(&car->GetTransform(), false);
            // Seated as the driver seats itself: the vehicle knows its rider.
            car->GetComponent<Game::Vehicle::DrivableVehicle>()->DummyDriver =
                seat->AddComponent<Game::Vehicle::DummyDriver>();
        }
        Engine::SceneObject* wheelObject = Engine::SceneObject::Create("Wheel");
        wheelObject->GetTransform().SetParent(&car->GetTransform(), false);
        auto* wheel = wheelObject->AddComponent<Engine::WheelCollider>();
        wheel->SetBrakeTorque(3000.0f);
        car->SetActive(true);
        Engine::SceneObject* door =
            Box("Door", {0.0f, 0.6f, 1.5f}, {1.8f, 1.0f, 0.2f}, Testing::BodyLayers::BigDynamic);
        door->GetTransform().SetParent(&car->GetTransform(), true);
        Steps(3);
        ASSERT_EQ(kick->LastTarget(), door);
        // Read after the frames have run, since the parked vehicle may have replaced the 3000 set
        // above. The torque after the kick is compared with this value.
        const float braked = wheel->BrakeTorque();
        ASSERT_GT(braked, 0.0f) << "parked with its brakes on";
        kick->Kick();
        EXPECT_FLOAT_EQ(kick->CurrentMultipler(), kick->multipliers.*ride.factor);
        // The car's wheel must be fully released, while the others must keep exactly the torque
        // they had.
        EXPECT_FLOAT_EQ(wheel->BrakeTorque(), ride.brakesGo ? 0.0f : braked);
        car->SetActive(false);
        // Gives the trigger two frames to lose this door before the next vehicle is put in the
        // same place.
        Steps(2);
    }

    // A prop that stood fast until kicked.
    Engine::SceneObject* bin =
        Box("Bin", {0.0f, 0.5f, 1.5f}, {0.6f, 1.0f, 0.6f}, Testing::BodyLayers::BigDynamic);
    // The bin is given no Rigidbody here. The kick makes the prop dynamic, and the body read at
    // the end exists only because of that.
    auto* prop = bin->AddComponent<PseudoDynamicObject>();
    prop->BodyMass = 30;
    Steps(3);
    ASSERT_EQ(kick->LastTarget(), bin);
    kick->Kick();
    EXPECT_TRUE(prop->AlreadyDynamic());
    EXPECT_FLOAT_EQ(kick->CurrentMultipler(), kick->multipliers.PDO);
    Steps(2);
    EXPECT_GT(bin->GetComponent<Engine::Rigidbody>()->Velocity().z, 5.0f);
}

}  // namespace
