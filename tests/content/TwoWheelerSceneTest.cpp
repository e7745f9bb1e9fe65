// The hero rides the parked motorbike and bicycle of the game scene with the keys: down the
// avenue, leaning into a right turn, the bicycle's pedalling paid in stamina. Drawn for real,
// the leans are kept in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/bikes/BikeController.h"
#include "game/vehicles/bikes/MotorcycleController.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::Vehicle::DrivableVehicle;

// Drives two parked two-wheelers through scripted key input and checks the motion and lean that
// result. Each test first calls Play, which fills the hero and interactions pointers that GetIn
// needs, and then GetIn, which returns the ride's controller or null. From there the tests hold
// and release keys, let frames pass and compare the vehicle's pose with values read before the key
// went down.
class TwoWheelerSceneTest : public Testing::PictureTest {
protected:
    void Play() {
        hero = PlayGame(false);
        ASSERT_NE(hero, nullptr);
        interactions = PlayerInteractionsManager::Instance();
        ASSERT_NE(interactions, nullptr);
    }
    // The two-wheeler put on the avenue, facing down it, and the hero beside it.
    void OnTheAvenue(DrivableVehicle& vehicle) {
        const Vector3 at{4.0f, 0.05f, 10.0f};
        vehicle.GetTransform().SetPositionAndRotation(at, Quat::Identity);
        // The body gets the same pose as the transform and loses its speed, so the ride starts
        // from rest; a vehicle without a body is only moved.
        if (Rigidbody* body = vehicle.MainRigidbody()) {
            body->SetPosition(at);
            body->SetRotation(Quat::Identity);
            body->SetVelocity(Vec3::Zero);
        }
        Frames(20);
    }
    // In with the key, until the seat is taken and the ride is on.
    template <typename Ride>
    Ride* GetIn(DrivableVehicle& vehicle) {
        const Transform& t = vehicle.GetTransform();
        // The hero goes to the vehicle's left, clear of its side: a MaxWidth of 1 puts him 0.5 +
        // 1.5 = 2 units from its centre.
        Vector3 at =
            t.Position() - t.Right() * (0.5f * vehicle.VehicleSpecificPrefab->MaxWidth + 1.5f);
        at.y = 0.0f;
        hero->GetTransform().SetPosition(at);
        // The key is tapped only after this vehicle has been chosen. EXPECT is used because a
        // gtest ASSERT can't stand in a function that returns a value, so callers check the result
        // for null.
        EXPECT_TRUE(
            Until(2.0f, [&] { return interactions->LastDrivableVehicle.Get() == &vehicle; }));
        Tap(KeyCode::G);
        Ride* ride = nullptr;
        EXPECT_TRUE(Until(10.0f, [&] {
            // Read afresh on each poll: the cast gives null until a controller of the wanted type
            // is in place.
            ride = dynamic_cast<Ride*>(vehicle.controller.Get());
            return interactions->inVehicle && interactions->IsPossibleGetOut() && ride;
        }));
        return ride;
    }
    void Tap(KeyCode key) {
        InputScript s;
        s.AtFrame(0).KeyDown(key).AtFrame(3).KeyUp(key);
        InputSystem::Current()->Play(s);
    }
    // The script has no key-up, so the key stays down until Release, and W can be held together
    // with D.
    static void Hold(KeyCode key) { InputSystem::Current()->Play(InputScript().KeyDown(key)); }
    static void Release(KeyCode key) { InputSystem::Current()->Play(InputScript().KeyUp(key)); }
    static float Heading(const DrivableVehicle& v) {
        const Vector3 f = v.GetTransform().Forward();
        // Degrees from +z toward +x: facing +z gives 0, +x gives 90, so a right turn raises the
        // value until it wraps at 180.
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    static float Roll(const DrivableVehicle& v) {
        // Brings the angle into the signed half-turn range, so 350 reads as -10; a lean to the
        // right is negative.
        return Mathf::DeltaAngle(0.0f, Quat::EulerAngles(v.GetTransform().Rotation()).z);
    }

    Game::Character::CharacterController::Player* hero = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
};

TEST_F(TwoWheelerSceneTest, TheMotorbikeRidesDownTheAvenueAndLeansIntoARightTurn) {
    Play();
    auto* bike = World::Current().FindObjectOfType<Game::Vehicle::DrivableMotorcycle>();
    ASSERT_NE(bike, nullptr);
    OnTheAvenue(*bike);
    auto* ride = GetIn<Game::Vehicle::MotorcycleController>(*bike);
    ASSERT_NE(ride, nullptr);
    // Taken after getting in, so only the ride counts toward the distance.
    const Vector3 start = bike->GetTransform().Position();
    Hold(KeyCode::W);
    ASSERT_TRUE(Until(6.0f, [&] { return ride->Speed() > 30.0f; })) << ride->Speed();
    EXPECT_GT(Vec3::Distance(bike->GetTransform().Position(), start), 5.0f);
    EXPECT_GT(bike->GetTransform().Up().y, 0.9f) << "upright on a straight";

    const float heading = Heading(*bike);
    Hold(KeyCode::D);
    Frames(40);
    Shoot("motorbike-lean.png");
    EXPECT_LT(Roll(*bike), -10.0f) << "leaning right";
    // The remainder keeps the turn right across the wrap: from 170 to -150 the plain difference is
    // -320, which becomes 40.
    ASSERT_TRUE(
        Until(4.0f, [&] { return std::remainder(Heading(*bike) - heading, 360.0f) > 30.0f; }))
        << "turned right by " << std::remainder(Heading(*bike) - heading, 360.0f);
    Release(KeyCode::D);
    Release(KeyCode::W);
    EXPECT_TRUE(interactions->inVehicle) << "still riding";
}

TEST_F(TwoWheelerSceneTest, PedallingTheParkedBicycleCostsStaminaAndItStaysUpright) {
    Play();
    auto* bike = World::Current().FindObjectOfType<Game::Vehicle::DrivableBike>();
    ASSERT_NE(bike, nullptr);
    auto* ride = GetIn<Game::Vehicle::BikeController>(*bike);
    ASSERT_NE(ride, nullptr);
    // The stamina and position baselines below are read only once the crashed flag has cleared.
    ASSERT_TRUE(Until(3.0f, [&] { return !ride->crashed; })) << "seated";
    const float stamina = hero->stats.stamina.Current;
    const Vector3 start = bike->GetTransform().Position();
    Hold(KeyCode::W);
    Seconds(3.0f);
    EXPECT_GT(Vec3::Distance(bike->GetTransform().Position(), start), 4.0f) << "it rolled";
    EXPECT_LT(hero->stats.stamina.Current, stamina - 2.0f) << "pedalling tires the rider";
    Hold(KeyCode::D);
    Frames(40);
    Shoot("bicycle-turn.png");
    // After the same 40 frames of steering that must tip the motorbike past 10 degrees, the
    // bicycle may roll at most 3 either way.
    EXPECT_NEAR(Roll(*bike), 0.0f, 3.0f) << "a bicycle stays upright";
    Release(KeyCode::D);
    Release(KeyCode::W);
}

}  // namespace
