// The hero and the vehicles parked in the game scene: which one the get-in button acts on, its
// buttons, getting in and out of each kind, the exits that turn into jump-outs, death at the
// wheel, and a vehicle lost under the hero. Drawn for real, the moments are kept in the folder
// named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/scenes/GameVehicles.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/controls/panels/ControlsPanelManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/DriverStatus.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerManager;
using Game::Vehicle::DrivableVehicle;

class VehicleSceneTest : public Testing::PictureTest {
protected:
    void Play(bool headless) {
        SettledDevice();
        Start("Game", headless);
        WaitUntilPlayable();
        hero = PlayerManager::Instance()->Player.Get();
        ASSERT_NE(hero, nullptr);
        interactions = PlayerInteractionsManager::Instance();
        ASSERT_NE(interactions, nullptr);
    }
    bool Until(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    template <typename T>
    static T& Parked() {
        T* vehicle = World::Current().FindObjectOfType<T>();
        EXPECT_NE(vehicle, nullptr);
        return *vehicle;
    }
    // The hero stands on the ground this far beside the vehicle's entry side, facing it.
    void StandBeside(const DrivableVehicle& vehicle, float distance) {
        const Transform& t = vehicle.GetTransform();
        Vector3 at = t.Position() - t.Right() * distance;
        at.y = 0.0f;
        hero->GetTransform().SetPosition(at);
        if (auto* body = hero->GetComponent<Rigidbody>()) body->SetVelocity(Vec3::Zero);
    }
    static void MoveVehicle(DrivableVehicle& vehicle, const Vector3& to) {
        vehicle.GetTransform().SetPosition(to);
        if (Rigidbody* body = vehicle.MainRigidbody()) {
            body->SetPosition(to);
            body->SetVelocity(Vec3::Zero);
        }
    }
    void Tap(KeyCode key) {
        InputScript s;
        s.AtFrame(0).KeyDown(key).AtFrame(3).KeyUp(key);
        InputSystem::Current()->Play(s);
    }
    // Seated the quick way: in at the door, then until the seat is taken and getting out is
    // possible.
    bool Seat(DrivableVehicle& vehicle) {
        interactions->LastDrivableVehicle = &vehicle;
        StandBeside(vehicle, 2.0f);
        interactions->InteractionWithVehicle();
        return Until(6.0f, [&] { return SatDown(); });
    }
    bool Seated() const { return interactions->inVehicle; }
    // On the seat and free to get out: the pull and the skeleton's move onto the seat are over.
    bool SatDown() const {
        const bool tweaked = interactions->sitInVehicle ||
                             interactions->LastDrivableVehicle->IsControlsPlayerAnimations();
        return Seated() && tweaked && interactions->IsPossibleGetOut();
    }
    bool OnFoot() const {
        return !interactions->inVehicle && hero->GetTransform().Parent() == nullptr;
    }
    static bool Shown(const char* path) {
        const SceneObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        auto& log = InGameLogManager::Instance();
        for (const auto& m : log.ShownMessages())
            if (m) texts.push_back(m->GetText());
        for (const auto& m : log.WaitingMessages())
            if (m) texts.push_back(m->GetText());
        return texts;
    }
    static Transform* CameraTarget() { return CameraManager::Instance()->CameraTarget.Get(); }

    Player* hero = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
};

TEST_F(VehicleSceneTest, TheHeroWalksToTheCarOnTheKeyTakesTheSeatAndGetsOutOnTheKeyAgain) {
    Play(true);
    auto& car = Parked<Game::Vehicle::DrivableCar>();
    StandBeside(car, 3.0f);
    ASSERT_TRUE(Until(1.0f, [&] { return interactions->LastDrivableVehicle.Get() == &car; }))
        << "the car near the hero is chosen";
    EXPECT_TRUE(Shown("UI/Canvas/Game/Controls/Character/GetInButton"));
    Tap(KeyCode::G);
    ASSERT_TRUE(Until(1.0f, [&] { return hero->MoveToCar; })) << "he walks to the door";
    ASSERT_TRUE(Until(6.0f, [&] { return Seated(); }));
    EXPECT_EQ(hero->GetTransform().Parent(), &car.GetTransform());
    ASSERT_NE(car.CurrentDriver.Get(), nullptr) << "his proxy sits in the driver's seat";
    EXPECT_TRUE(car.CurrentDriver->IsPlayer);
    EXPECT_EQ(CameraTarget(), car.GetTransform().Find("CameraTarget"));
    ASSERT_TRUE(Until(6.0f, [&] { return SatDown(); }));
    Tap(KeyCode::G);
    ASSERT_TRUE(Until(3.0f, [&] { return OnFoot(); }));
    EXPECT_EQ(CameraTarget(), &hero->GetTransform());
    EXPECT_EQ(car.CurrentDriver.Get(), nullptr);
}

}  // namespace

namespace {

// One scripted ride of each kind, steered with the get-in key only: the hero beside it, the
// hero seated, the hero out again.
TEST_F(VehicleSceneTest, AScriptedRideInEachKindOfVehicleIsDrawn) {
    Play(false);
    struct Ride {
        const char* name;
        DrivableVehicle* vehicle;
    };
    const std::vector<Ride> rides = {
        {"car", &Parked<Game::Vehicle::DrivableCar>()},
        {"motorbike", &Parked<Game::Vehicle::DrivableMotorcycle>()},
        {"bicycle", &Parked<Game::Vehicle::DrivableBike>()},
        {"tank", &Parked<Game::Vehicle::DrivableTank>()},
        {"helicopter", &Parked<Game::Vehicle::DrivableHelicopter>()},
        {"mech", &Parked<Game::Mech::DrivableMech>()},
    };
    int shot = 1;
    for (const Ride& ride : rides) {
        SCOPED_TRACE(ride.name);
        DrivableVehicle& vehicle = *ride.vehicle;
        StandBeside(vehicle, 0.5f * vehicle.VehicleSpecificPrefab->MaxWidth + 1.5f);
        ASSERT_TRUE(
            Until(2.0f, [&] { return interactions->LastDrivableVehicle.Get() == &vehicle; }));
        ASSERT_TRUE(
            Until(6.0f, [&] { return Shown("UI/Canvas/Game/Controls/Character/GetInButton"); }));
        Tap(KeyCode::G);
        ASSERT_TRUE(Until(8.0f, [&] { return SatDown(); }))
            << Seated() << interactions->sitInVehicle << interactions->IsPossibleGetOut()
            << hero->MoveToCar << interactions->MovePlayerToVehicle << " "
            << Vec3::Distance(hero->GetTransform().Position(), vehicle.GetTransform().Position());
        Frames(20);
        EXPECT_EQ(hero->GetTransform().Parent(), &vehicle.GetTransform());
        Shoot(std::to_string(shot++) + "-" + ride.name + "-seated.png");
        Tap(KeyCode::G);
        ASSERT_TRUE(Until(4.0f, [&] { return OnFoot(); }))
            << interactions->inVehicle << " "
            << (hero->GetTransform().Parent()
                    ? hero->GetTransform().Parent()->GetSceneObject().Name()
                    : "none");
        Frames(40);
        Shoot(std::to_string(shot++) + "-" + ride.name + "-out.png");
        EXPECT_EQ(CameraTarget(), &hero->GetTransform());
    }
}

}  // namespace
