// The hero drives the parked car of the game scene with the keys: throttle, brake, steering,
// the chase view behind it, brake lights, and out again. Drawn for real, the moments are kept
// in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/modes/CameraMode.h"
#include "game/camera/modes/VehicleCameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/controls/panels/Controls.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::Vehicle::CarController;
using Game::Vehicle::DrivableCar;

class DrivingSceneTest : public Testing::PictureTest {
protected:
    void Play(bool headless) {
        hero = PlayGame(headless);
        ASSERT_NE(hero, nullptr);
        interactions = PlayerInteractionsManager::Instance();
        ASSERT_NE(interactions, nullptr);
        car = World::Current().FindObjectOfType<DrivableCar>();
        ASSERT_NE(car, nullptr);
    }
    // The car put on the avenue, facing down it.
    void OnTheAvenue() {
        const Vector3 at{4.0f, 0.0f, 10.0f};
        car->GetTransform().SetPositionAndRotation(at, Quat::Identity);
        if (Rigidbody* body = car->MainRigidbody()) {
            body->SetPosition(at);
            body->SetRotation(Quat::Identity);
            body->SetVelocity(Vec3::Zero);
        }
        Frames(20);
    }
    // In at the door with the key, until the seat is taken and the ride is on.
    void GetIn() {
        const Transform& t = car->GetTransform();
        Vector3 at = t.Position() - t.Right() * 2.5f;
        at.y = 0.0f;
        hero->GetTransform().SetPosition(at);
        ASSERT_TRUE(Until(2.0f, [&] { return interactions->LastDrivableVehicle.Get() == car; }));
        Tap(KeyCode::G);
        ASSERT_TRUE(Until(10.0f, [&] {
            return interactions->inVehicle && interactions->sitInVehicle &&
                   interactions->IsPossibleGetOut() && Ride();
        }));
    }
    CarController* Ride() const {
        return car->controller ? dynamic_cast<CarController*>(car->controller.Get()) : nullptr;
    }
    void Tap(KeyCode key) {
        InputScript s;
        s.AtFrame(0).KeyDown(key).AtFrame(3).KeyUp(key);
        InputSystem::Current()->Play(s);
    }
    static void Hold(KeyCode key) { InputSystem::Current()->Play(InputScript().KeyDown(key)); }
    static void Release(KeyCode key) { InputSystem::Current()->Play(InputScript().KeyUp(key)); }
    float Heading() const {
        const Vector3 f = car->GetTransform().Forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    static CameraManager& Rig() { return *CameraManager::Instance(); }

    Game::Character::CharacterController::Player* hero = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
    DrivableCar* car = nullptr;
};

TEST_F(DrivingSceneTest, TheHeroDrivesTheParkedCarWithTheKeysBehindTheChaseView) {
    Play(false);
    OnTheAvenue();
    GetIn();
    CarController& ride = *Ride();
    auto* view =
        dynamic_cast<Game::Character::Modes::VehicleCameraMode*>(Rig().GetCurrentCameraMode());
    ASSERT_NE(view, nullptr) << "the chase view follows the car";
    EXPECT_EQ(Rig().CameraTarget.Get(), &car->GetTransform());
    Frames(30);
    Shoot("1-seated.png");

    // W: down the avenue, through the gears, the view behind the car.
    const Vector3 start = car->GetTransform().Position();
    Hold(KeyCode::W);
    ASSERT_TRUE(Until(8.0f, [&] { return ride.Speed() > 40.0f; })) << ride.Speed();
    EXPECT_GE(ride.CurrentGear(), 1);
    Frames(20);
    Shoot("3-driving.png");
    const Transform& camera = Rig().ViewCamera->GetTransform();
    const Vector3 toCar = car->GetTransform().Position() - camera.Position();
    const Vector3 forward = car->GetTransform().Forward();
    EXPECT_GT(Vec3::Dot(Vec3::Normalize(Vector3(toCar.x, 0.0f, toCar.z)),
                        Vec3::Normalize(Vector3(forward.x, 0.0f, forward.z))),
              0.8f)
        << "the view is behind the car";
    EXPECT_GT(car->GetTransform().Position().y, start.y - 0.3f) << "on the road, not in it";

    // S against the motion: the brake lights come on and the car stops.
    Release(KeyCode::W);
    Hold(KeyCode::S);
    Frames(3);
    EXPECT_TRUE(ride.IsBraking());
    const auto* data = dynamic_cast<Game::Vehicle::CarSpecific*>(ride.VehicleSpecific.Get());
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->Taillights.empty());
    EXPECT_TRUE(data->Taillights[0]->ActiveSelf());
    Shoot("4-braking.png");
    ASSERT_TRUE(Until(6.0f, [&] { return ride.Speed() < 1.0f; }));
    EXPECT_GT(Vec3::Distance(car->GetTransform().Position(), start), 15.0f);
    Release(KeyCode::S);

    // W with D: a right turn off the avenue, and the car stays on its wheels.
    const float heading = Heading();
    Hold(KeyCode::W);
    Hold(KeyCode::D);
    ASSERT_TRUE(Until(4.0f, [&] { return std::remainder(Heading() - heading, 360.0f) > 45.0f; }))
        << "turned right by " << std::remainder(Heading() - heading, 360.0f);
    Release(KeyCode::D);
    Release(KeyCode::W);
    EXPECT_GT(Vec3::Dot(car->GetTransform().Up(), Vec3::Up), 0.9f);
    Shoot("5-turning.png");

    // Space with W held: the hand brake stops the car, and the hero stays in his seat.
    Hold(KeyCode::W);
    Hold(KeyCode::Space);
    ASSERT_TRUE(Until(6.0f, [&] { return std::fabs(ride.Speed()) < 1.0f; })) << ride.Speed();
    EXPECT_TRUE(interactions->inVehicle);
    Release(KeyCode::Space);
    Release(KeyCode::W);

    // Stopped, out again on the key, and the view is the hero's.
    Release(KeyCode::S);
    Frames(2);
    Tap(KeyCode::G);
    ASSERT_TRUE(Until(5.0f, [&] { return !interactions->inVehicle; }));
    EXPECT_EQ(Rig().CameraTarget.Get(), &hero->GetTransform());
}

// A crash into a block across the avenue hurts the car into smoke; hurt further it burns, and
// burnt out it explodes into a wreck that kills the hero inside; the wreck goes after 5 s.
TEST_F(DrivingSceneTest, ACrashedCarSmokesBurnsAndExplodesIntoAWreck) {
    Play(false);
    OnTheAvenue();
    SceneObject* block = SceneObject::Create("Block");
    block->SetLayer(LayerMask::NameToLayer("SimpleStaticObject"));
    block->GetTransform().SetPosition(car->GetTransform().Position() + Vector3(0.0f, 1.0f, 35.0f));
    block->AddComponent<BoxCollider>()->SetSize({8.0f, 2.0f, 1.0f});
    GetIn();
    CarController& ride = *Ride();
    Game::Vehicle::VehicleStatus& status = *car->GetVehicleStatus();
    using Smoke = Game::Vehicle::VehicleStatus::SmokeState;

    Hold(KeyCode::W);
    ASSERT_TRUE(Until(8.0f, [&] { return status.Health.Current < status.Health.Max; }))
        << "the crash hurts the car";
    Release(KeyCode::W);
    EXPECT_GT(ride.Speed(), -100.0f);
    Frames(30);
    EXPECT_NE(status.CurrentSmokeState(), Smoke::None) << status.HealthProcent();
    Shoot("6-crashed.png");

    // Hurt into the last stage: it burns, its engine off.
    status.OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr,
                 status.Health.Current - 0.22f * status.Health.Max, Vec3::Zero, Vec3::Up, 0.0f);
    EXPECT_EQ(status.CurrentSmokeState(), Smoke::Critical);
    EXPECT_TRUE(status.IsBurning());
    Frames(40);
    EXPECT_FALSE(ride.EngineEnabled());
    Shoot("7-burning.png");

    // Burnt out: the wreck stands in its place (the car itself is whole again in its pool).
    ASSERT_TRUE(Until(10.0f, [&] { return status.DestroyedObject() != nullptr; }));
    SceneObject* wreck = status.DestroyedObject();
    ASSERT_NE(wreck, nullptr);
    // Looked at at once: the traffic may soon take the same car from the pool for a new one.
    EXPECT_FALSE(car->GetSceneObject().ActiveSelf()) << "the car is back in its pool";
    Frames(10);
    EXPECT_TRUE(hero->IsDead()) << "the hero inside dies with his car";
    EXPECT_FALSE(interactions->inVehicle);
    Shoot("8-wreck.png");
    EXPECT_TRUE(Until(6.0f, [&] { return !wreck->ActiveSelf(); })) << "the wreck goes after 5 s";
}

}  // namespace
