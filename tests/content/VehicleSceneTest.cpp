// The hero and the vehicles parked in the game scene: which one the get-in button acts on, its
// buttons, getting in and out of each kind, the exits that turn into jump-outs, death at the
// wheel, and a vehicle lost under the hero. Drawn for real, the moments are kept in the folder
// named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/scenes/GameVehicles.h"
#include "engine/animation/Animator.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/modes/CameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/interactions/Transformer.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/PlayerDieManager.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/powers/SuperKick.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/controls/panels/ControlPanel.h"
#include "game/controls/panels/ControlsPanelManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/DriverStatus.h"
#include "game/quests/Achievement.h"
#include "game/quests/GameEventManager.h"
#include "game/traffic/MiniMap.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/bikes/SimpleWheelController.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "tests/content/PictureFixture.h"
#include "tests/support/Restore.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerManager;
using Game::GlobalComponent::Qwest::DethType;
using Game::Vehicle::DrivableVehicle;

// What an achievement hears of the hero's deaths.
class DeathListener : public Game::GlobalComponent::Qwest::Achievement {
public:
    std::vector<DethType> kinds;
    void PlayerDeadEvent(DethType type) override { kinds.push_back(type); }
};

class VehicleSceneTest : public Testing::PictureTest {
protected:
    void Play(bool headless) {
        hero = PlayGame(headless);
        ASSERT_NE(hero, nullptr);
        interactions = PlayerInteractionsManager::Instance();
        ASSERT_NE(interactions, nullptr);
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
        StandBeside(vehicle, 0.5f * vehicle.VehicleSpecificPrefab->MaxWidth + 1.0f);
        Frames(5);
        interactions->LastDrivableVehicle = &vehicle;
        interactions->GetIntoVehicle();
        return Until(10.0f, [&] { return SatDown(); });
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
    static ControlsType Panel() {
        const ControlPanel* panel = ControlsPanelManager::Instance()->ActivePanel();
        return panel ? panel->GetPanelType() : ControlsType::None;
    }
    bool Ragdolled() const {
        const SceneObject* ragdoll = hero->GetCurrentRagdoll();
        return ragdoll && ragdoll->ActiveInHierarchy();
    }
    // On foot with the on-foot view and controls.
    void ExpectOnFootView() const {
        EXPECT_TRUE(OnFoot());
        EXPECT_EQ(CameraTarget(), &hero->GetTransform()) << "the view follows the hero again";
        EXPECT_EQ(Panel(), ControlsType::Character) << "the on-foot controls are back";
    }

    // The death sequence is over and the quests heard how he died.
    static bool DeathHeard(const DeathListener& listener) {
        const auto* deaths = Game::Character::CharacterController::PlayerDieManager::Instance();
        return !listener.kinds.empty() && deaths && !deaths->DeathSequenceRunning();
    }
    static DeathListener& ListenToDeaths() {
        auto* listener = SceneObject::Create("Deaths")->AddComponent<DeathListener>();
        Game::GlobalComponent::Qwest::GameEventManager::Instance().activeAchievements.push_back(
            listener);
        return *listener;
    }
    // Holds W until the hero is this far from where he stood, or the time is up.
    bool WalksOff(float metres, float seconds) {
        const Vector3 from = hero->GetTransform().Position();
        InputSystem::Current()->Play(InputScript().KeyDown(KeyCode::W));
        const bool walked = Until(seconds, [&] {
            return Vec3::Distance(hero->GetTransform().Position(), from) > metres;
        });
        InputSystem::Current()->Play(InputScript().KeyUp(KeyCode::W));
        Frames(2);
        return walked;
    }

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
    // The weapon button makes way for the ride's controls while he sits in it.
    auto* weaponButton = Find("UI/Canvas/Game/WeaponButton")->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(weaponButton, nullptr);
    EXPECT_EQ(weaponButton->Alpha, 1.0f);
    Tap(KeyCode::G);
    ASSERT_TRUE(Until(1.0f, [&] { return hero->MoveToCar; })) << "he walks to the door";
    ASSERT_TRUE(Until(6.0f, [&] { return Seated(); }));
    EXPECT_EQ(hero->GetTransform().Parent(), &car.GetTransform());
    ASSERT_NE(car.CurrentDriver.Get(), nullptr) << "his proxy sits in the driver's seat";
    EXPECT_TRUE(car.CurrentDriver->IsPlayer);
    // The chase view follows the car itself.
    EXPECT_EQ(CameraTarget(), &car.GetTransform());
    ASSERT_NE(CameraManager::Instance()->GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(CameraManager::Instance()->GetCurrentCameraMode()->Type(),
              Game::Character::Modes::Type::ThirdPersonVehicle);
    ASSERT_TRUE(Until(6.0f, [&] { return SatDown(); }));
    EXPECT_EQ(weaponButton->Alpha, 0.0f);
    EXPECT_FALSE(weaponButton->Interactable);
    Tap(KeyCode::G);
    ASSERT_TRUE(Until(3.0f, [&] { return OnFoot(); }));
    EXPECT_EQ(CameraTarget(), &hero->GetTransform());
    EXPECT_EQ(car.CurrentDriver.Get(), nullptr);
    ASSERT_TRUE(Until(0.5f, [&] { return weaponButton->Alpha == 1.0f; }));
    EXPECT_TRUE(weaponButton->Interactable);
}

}  // namespace

namespace {

// One scripted ride of each kind, steered with the get-in key only: the hero beside it, the
// hero seated, the hero out again.
// The drawn wheels sit where their colliders put them, on a car standing still too: a wheel
// knocked out of place, or the car moved by code, is back on its collider by the next frame.
TEST_F(VehicleSceneTest, AParkedCarsDrawnWheelsStayOnTheirColliders) {
    Play(true);
    auto& car = Parked<Game::Vehicle::DrivableCar>();
    Transform& root = car.GetTransform();
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    auto expectOnColliders = [&](const char* when) {
        for (const char* name : names) {
            const Transform* shape = root.Find(std::string("Model/") + name);
            const Transform* holder = root.Find(std::string("WheelColliders/") + name);
            ASSERT_TRUE(shape && holder) << name;
            const auto* wheel = holder->GetSceneObject().GetComponent<WheelCollider>();
            ASSERT_NE(wheel, nullptr) << name;
            Vector3 at;
            Quaternion turn;
            wheel->GetWorldPose(at, turn);
            const Quaternion laid = turn * Quat::Euler(0.0f, 0.0f, 90.0f);
            EXPECT_LT(Vec3::Distance(shape->Position(), at), 1e-4f) << when << ": " << name;
            EXPECT_GT(std::fabs(glm::dot(shape->Rotation(), laid)), 0.99999f)
                << when << ": " << name;
        }
    };
    Frames(60);
    expectOnColliders("parked");
    const struct {
        const char* what;
        std::function<void()> disturb;
    } cases[] = {
        {"a wheel knocked up and turned",
         [&] {
             Transform* shape = root.Find("Model/WheelRL");
             shape->SetLocalPosition(shape->LocalPosition() + Vector3(0.0f, 1.0f, 0.0f));
             shape->SetLocalRotation(Quat::Euler(30.0f, 0.0f, 0.0f));
         }},
        {"the car moved by code", [&] { MoveVehicle(car, root.Position() + Vector3(4, 0, 0)); }},
        {"the model moved under the car",
         [&] {
             Transform* model = root.Find("Model");
             model->SetLocalPosition(model->LocalPosition() + Vector3(0.0f, 0.0f, 0.5f));
         }},
        {"a wheel's collider given a new centre",
         [&] {
             auto* wheel = root.Find("WheelColliders/WheelFL")
                               ->GetSceneObject()
                               .GetComponent<WheelCollider>();
             wheel->SetCenter(wheel->Center() + Vector3(0.0f, 0.2f, 0.1f));
         }},
        {"a wheel steered",
         [&] {
             root.Find("WheelColliders/WheelFR")
                 ->GetSceneObject()
                 .GetComponent<WheelCollider>()
                 ->SetSteerAngle(25.0f);
         }},
    };
    for (const auto& c : cases) {
        c.disturb();
        Frames(1);
        expectOnColliders(c.what);
        Frames(30);
        expectOnColliders(c.what);
    }
}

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
        ASSERT_TRUE(Until(8.0f, [&] { return SatDown(); }));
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

namespace {

// Which vehicle the get-in button acts on, from the list the hero's sensor keeps: one alone is
// dropped at 6 m and chosen closer; of several, the last one at or within the first one's
// distance wins and those 6 m away or more leave the list.
TEST_F(VehicleSceneTest, TheGetInButtonActsOnTheVehicleTheChoiceRulePicks) {
    Play(true);
    DrivableVehicle* car = &Parked<Game::Vehicle::DrivableCar>();
    DrivableVehicle* moto = &Parked<Game::Vehicle::DrivableMotorcycle>();
    DrivableVehicle* bike = &Parked<Game::Vehicle::DrivableBike>();
    struct Listed {
        DrivableVehicle* vehicle;
        float distance;
        // [Units: metres per second] 20 and more: too fast to get into.
        float speed = 0.0f;
    };
    struct Case {
        const char* what;
        std::vector<Listed> listed;
        DrivableVehicle* chosen;
        size_t left;
    };
    const std::vector<Case> cases = {
        {"alone at 6 m", {{car, 6.0f}}, nullptr, 0},
        {"alone at 6 m and too fast to get into", {{car, 6.0f, 25.0f}}, nullptr, 0},
        {"alone at 5.9 m and too fast to get into", {{car, 5.9f, 25.0f}}, nullptr, 1},
        {"alone at 5.9 m", {{car, 5.9f}}, car, 1},
        {"the last within the first's distance",
         {{car, 4.0f}, {moto, 3.0f}, {bike, 5.0f}},
         moto,
         3},
        {"a far one leaves the list", {{car, 4.0f}, {moto, 6.5f}, {bike, 2.0f}}, bike, 2},
        {"none within the first's distance", {{car, 2.0f}, {moto, 3.0f}, {bike, 4.0f}}, car, 3},
    };
    const Vector3 at{-30.0f, 0.0f, -60.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->GetTransform().SetPosition(at);
        interactions->LastDrivableVehicle.Reset();
        interactions->nearestVehicles.clear();
        for (size_t i = 0; i < c.listed.size(); ++i) {
            // Spread round the hero so they never touch each other.
            const float angle = 1.2f * static_cast<float>(i);
            MoveVehicle(
                *c.listed[i].vehicle,
                at + c.listed[i].distance * Vector3(std::cos(angle), 0.0f, std::sin(angle)));
            if (c.listed[i].speed > 0.0f)
                c.listed[i].vehicle->MainRigidbody()->SetVelocity({c.listed[i].speed, 0.0f, 0.0f});
            interactions->nearestVehicles.emplace_back(c.listed[i].vehicle);
        }
        interactions->ChooseVehicle();
        EXPECT_EQ(interactions->LastDrivableVehicle.Get(), c.chosen);
        EXPECT_EQ(interactions->nearestVehicles.size(), c.left);
        EXPECT_EQ(Shown("UI/Canvas/Game/Controls/Character/GetInButton"), c.chosen != nullptr);
    }
}

// After an exit every button request waits for the 5 s routines: the get-in button of the
// vehicle just left shows only then.
TEST_F(VehicleSceneTest, AfterAnExitTheButtonsChangeOnlyAfterFiveSeconds) {
    Play(true);
    auto& tank = Parked<Game::Vehicle::DrivableTank>();
    ASSERT_TRUE(Seat(tank));
    interactions->GetOutFromVehicle(false);
    ASSERT_TRUE(OnFoot());
    EXPECT_TRUE(interactions->outFromCar);
    EXPECT_TRUE(interactions->GetInButtonWanted()) << "the tank can still be entered";
    const char* getIn = "UI/Canvas/Game/Controls/Character/GetInButton";
    Seconds(4.8f);
    EXPECT_FALSE(Shown(getIn)) << "held back for 5 s";
    Seconds(0.4f);
    EXPECT_TRUE(Shown(getIn));
    EXPECT_FALSE(interactions->outFromCar);
}

// The seat is taken in order: the hero is drawn onto the door point, parented to the car, his
// proxy takes the driver's seat, the view and the controls become the car's, and the log names
// the model.
TEST_F(VehicleSceneTest, TakingTheSeatPullsTheHeroToTheDoorAndNamesTheModel) {
    Play(true);
    auto& car = Parked<Game::Vehicle::DrivableCar>();
    StandBeside(car, 3.0f);
    Frames(5);
    interactions->LastDrivableVehicle = &car;
    interactions->GetIntoVehicle();
    const Transform& door = *car.VehiclePoints.EnterFromPositions[0];
    ASSERT_EQ(hero->CarToMove.Get(), &door) << "he walks to the door";
    ASSERT_TRUE(Until(6.0f, [&] { return Seated(); }));
    const float before = Vec3::Distance(hero->GetTransform().Position(), door.Position());
    EXPECT_TRUE(interactions->MovePlayerToVehicle);
    EXPECT_EQ(hero->GetTransform().Parent(), &car.GetTransform());
    ASSERT_NE(car.CurrentDriver.Get(), nullptr);
    EXPECT_TRUE(car.CurrentDriver->IsPlayer);
    EXPECT_EQ(car.CurrentDriver->GetTransform().Parent(), &car.GetTransform());
    EXPECT_TRUE(interactions->nearestVehicles.empty());
    Frames(1);
    EXPECT_LT(Vec3::Distance(hero->GetTransform().Position(), door.Position()), before)
        << "drawn toward the door";
    ASSERT_TRUE(Until(1.0f, [&] { return !interactions->MovePlayerToVehicle; }));
    EXPECT_LT(Vec3::Distance(hero->GetTransform().Position(), door.Position()), 1e-3f)
        << "put on the door point exactly";
    EXPECT_EQ(Panel(), ControlsType::Car);
    EXPECT_EQ(CameraTarget(), &car.GetTransform()) << "the chase view follows the car";
    const std::vector<std::string> log = Messages();
    EXPECT_NE(std::find(log.begin(), log.end(), "Cervo"), log.end());
    ASSERT_TRUE(Until(6.0f, [&] { return SatDown(); }));
    EXPECT_LT(Vec3::Distance(interactions->CharacterHips()->Position(),
                             interactions->DriverHips()->Position()),
              0.05f)
        << "his hips sit on the seat";
}

// Water: nobody boards a helicopter standing in it, and any vehicle left deep in it is left
// at once, without the exit animation.
TEST_F(VehicleSceneTest, AHelicopterInWaterIsRefusedAndACarDeepInWaterIsLeftAtOnce) {
    Play(true);
    auto& copter = Parked<Game::Vehicle::DrivableHelicopter>();
    MoveVehicle(copter, {-48.0f, -5.0f, -30.0f});
    ASSERT_TRUE(Until(2.0f, [&] { return copter.WaterSensor->InWater(); }));
    hero->GetTransform().SetPosition({-43.0f, 0.0f, -30.0f});
    Frames(10);
    interactions->LastDrivableVehicle = &copter;
    ASSERT_TRUE(copter.IsAbleToEnter());
    interactions->GetIntoVehicle();
    EXPECT_FALSE(hero->MoveToCar) << "no walk to a helicopter in the water";
    EXPECT_FALSE(Seated());

    auto& car = Parked<Game::Vehicle::DrivableCar>();
    ASSERT_TRUE(Seat(car));
    MoveVehicle(car, {-60.0f, -6.5f, -36.0f});
    ASSERT_TRUE(Until(2.0f, [&] { return car.DeepInWater; }));
    EXPECT_FALSE(car.IsAbleToEnter());
    interactions->GetOutFromVehicle(false);
    EXPECT_TRUE(OnFoot()) << "out at once";
    EXPECT_FALSE(car.AnimateGetInOut) << "without the exit animation";
    EXPECT_LT(Vec3::Distance(hero->GetTransform().Position(), car.GetTransform().Position()), 4.0f);
    EXPECT_TRUE(hero->RootModel()->ActiveSelf());
}

// A motorbike sunk in the harbour can't be taken; lifted out, it can at once, before its own
// deep-water check has run again, and the hero rides it off.
TEST_F(VehicleSceneTest, AMotorbikeDeepInWaterIsTakenOnlyOnceItIsOutOfTheWater) {
    Play(true);
    auto& bike = Parked<Game::Vehicle::DrivableMotorcycle>();
    const Vector3 parked = bike.GetTransform().Position();
    const Quaternion upright = bike.GetTransform().Rotation();
    MoveVehicle(bike, {-60.0f, -6.5f, -36.0f});
    ASSERT_TRUE(Until(2.0f, [&] { return bike.DeepInWater; }));
    ASSERT_TRUE(bike.WaterSensor->InWater());
    EXPECT_FALSE(bike.IsAbleToEnter());
    interactions->LastDrivableVehicle = &bike;
    interactions->GetIntoVehicle();
    EXPECT_FALSE(hero->MoveToCar) << "no walk to a motorbike under water";

    MoveVehicle(bike, parked + Vector3(0.0f, 0.3f, 0.0f));
    bike.GetTransform().SetRotation(upright);
    bike.MainRigidbody()->SetRotation(upright);
    ASSERT_TRUE(Until(2.0f, [&] { return !bike.WaterSensor->InWater(); }));
    EXPECT_TRUE(bike.IsAbleToEnter());
    EXPECT_TRUE(Seat(bike));
}

// How fast the vehicle moves decides how the hero leaves it: a car at 15 m/s and a motorbike at
// 7 m/s throw him out, a motorbike at 20 m/s as a ragdoll; slower, or when the rider is thrown
// off anyway, the exit is the usual one.
TEST_F(VehicleSceneTest, ExitsAtSpeedBecomeJumpOuts) {
    struct Case {
        const char* what;
        bool motorbike;
        float speed;
        bool isRagdoll;
        bool jumpsOut;
        bool ragdoll;
    };
    const Case cases[] = {
        {"car at 14.9 m/s", false, 14.9f, false, false, false},
        {"car at 15 m/s", false, 15.0f, false, true, true},
        {"motorbike at 6.9 m/s", true, 6.9f, false, false, false},
        {"motorbike at 7 m/s", true, 7.0f, false, true, false},
        {"motorbike at 20 m/s", true, 20.0f, false, true, true},
        {"motorbike thrown at 20 m/s", true, 20.0f, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(true);
        DrivableVehicle& vehicle =
            c.motorbike ? static_cast<DrivableVehicle&>(Parked<Game::Vehicle::DrivableMotorcycle>())
                        : Parked<Game::Vehicle::DrivableCar>();
        ASSERT_TRUE(Seat(vehicle));
        Rigidbody& body = *vehicle.MainRigidbody();
        body.SetVelocity(vehicle.GetTransform().Forward() * c.speed);
        interactions->GetOutFromVehicle(c.isRagdoll);
        EXPECT_FALSE(Seated());
        if (c.motorbike) {
            // The jump-out leaves the bike rolling and free; the usual exit stops it.
            EXPECT_EQ(Vec3::Magnitude(body.Velocity()) > 1.0f, c.jumpsOut);
            EXPECT_EQ(body.Constraints() == RigidbodyConstraintsNone, c.jumpsOut);
        }
        ASSERT_TRUE(Until(3.0f, [&] { return hero->GetTransform().Parent() == nullptr; }));
        Seconds(0.5f);
        EXPECT_EQ(Ragdolled(), c.ragdoll);
        TearDown();
        SetUp();
    }
}

// Out of a helicopter in the air the hero jumps, hangs on for 2.7 s and ends facing back; on the
// ground he climbs out as from a car.
TEST_F(VehicleSceneTest, AHelicopterInTheAirIsLeftByAJumpOutOfTwoPointSevenSeconds) {
    Play(true);
    auto& copter = Parked<Game::Vehicle::DrivableHelicopter>();
    ASSERT_TRUE(Seat(copter));
    EXPECT_TRUE(copter.IsGrounded());
    // The ride senses the ground once the get-in is over and it has the controls.
    Seconds(Game::Vehicle::HelicopterController::EnterInAnimationLength + 0.2f);
    copter.MainRigidbody()->SetIsKinematic(true);
    MoveVehicle(copter, copter.GetTransform().Position() + Vector3(0.0f, 12.0f, 0.0f));
    Frames(3);
    ASSERT_FALSE(copter.IsGrounded());
    interactions->GetOutFromVehicle(false);
    EXPECT_FALSE(Seated());
    Frames(1);
    const Vector3 facing = hero->GetTransform().Forward();
    Seconds(2.6f);
    EXPECT_GT(Vec3::Dot(hero->GetTransform().Forward(), facing), 0.9f) << "still jumping";
    ASSERT_NE(CameraTarget(), nullptr);
    EXPECT_EQ(CameraTarget(), hero->GetHips()) << "the view follows the jump's hips";
    Seconds(0.3f);
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
    EXPECT_LT(Vec3::Dot(hero->GetTransform().Forward(), facing), -0.9f) << "turned round";
    EXPECT_FALSE(Ragdolled());
    EXPECT_EQ(CameraTarget(), &hero->GetTransform());
    const Vector3 view = CameraManager::Instance()->ViewCamera->GetTransform().Forward();
    EXPECT_GT(Vec3::Dot(Vector3(view.x, 0.0f, view.z), -facing), 0.0f) << "and the view with him";
}

// Killed at the wheel, or while still being drawn onto the seat, the hero falls out of the car
// and the death view takes over.
TEST_F(VehicleSceneTest, DeathInAVehicleEndsOutsideItInTheDeathView) {
    for (bool duringThePull : {false, true}) {
        SCOPED_TRACE(duringThePull ? "during the pull" : "seated");
        Play(true);
        auto& car = Parked<Game::Vehicle::DrivableCar>();
        if (duringThePull) {
            interactions->LastDrivableVehicle = &car;
            StandBeside(car, 2.0f);
            interactions->InteractionWithVehicle();
            ASSERT_TRUE(interactions->MovePlayerToVehicle);
        } else {
            ASSERT_TRUE(Seat(car));
        }
        hero->Die();
        EXPECT_TRUE(hero->IsDead());
        EXPECT_FALSE(Seated());
        EXPECT_EQ(car.CurrentDriver.Get(), nullptr);
        EXPECT_EQ(CameraManager::Instance()->GetCurrentCameraMode()->Type(),
                  Game::Character::Modes::Type::Dead);
        Frames(5);
        EXPECT_TRUE(Ragdolled());
        EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
        TearDown();
        SetUp();
    }
}

// Getting in from the water leaves the splashes behind; a seat taken without an entry animation
// still tells the hero's animator he got in and into what.
TEST_F(VehicleSceneTest, TakingASeatStopsTheSplashesAndTellsTheAnimatorTheKind) {
    Play(true);
    SceneObject* splash = SceneObject::Create("Splash");
    splash->GetTransform().SetParent(&hero->GetTransform(), false);
    auto* water = splash->AddComponent<ParticleEmitter>();
    hero->WaterEffect = water;
    auto& tank = Parked<Game::Vehicle::DrivableTank>();
    ASSERT_FALSE(tank.HasEnterAnimation());
    ASSERT_FALSE(tank.IsControlsPlayerAnimations());
    StandBeside(tank, 0.5f * tank.VehicleSpecificPrefab->MaxWidth + 1.0f);
    Frames(5);
    water->Emitting = true;
    interactions->LastDrivableVehicle = &tank;
    interactions->InteractionWithVehicle();
    EXPECT_FALSE(water->Emitting);
    const Animator* animator = hero->GetAnimationController()->MainAnimator.Get();
    EXPECT_EQ(animator->GetInteger("VehicleType"),
              static_cast<int>(Game::Vehicle::VehicleType::Tank));
}

// Hits on the hero's seat reach the vehicle while he sits in it, and no longer once he left.
TEST_F(VehicleSceneTest, TheVehicleHearsHitsOnTheSeatOnlyWhileTheHeroSitsInIt) {
    Play(true);
    auto& car = Parked<Game::Vehicle::DrivableCar>();
    ASSERT_TRUE(Seat(car));
    Game::Enemy::DriverStatus* proxy = car.CurrentDriver.Get();
    ASSERT_NE(proxy, nullptr);
    const auto handler = Callback<float, Game::Character::CharacterController::HitEntity*>::Of(
        static_cast<DrivableVehicle*>(&car), &DrivableVehicle::OnDriverStatusDamageEvent);
    EXPECT_TRUE(proxy->DamageEvent.Contains(handler));
    interactions->GetOutFromVehicle(false);
    ASSERT_TRUE(Until(4.0f, [&] { return OnFoot(); }));
    EXPECT_FALSE(proxy->DamageEvent.Contains(handler)) << "the pooled proxy forgot the car";
}

// The get-in button shows the picture of the vehicle kind it acts on.
TEST_F(VehicleSceneTest, TheGetInButtonShowsThePictureOfTheVehiclesKind) {
    Play(true);
    auto& sprites = interactions->GetInSprites;
    auto picture = [](const char* name) {
        auto sprite = Engine::Sprite::Create(nullptr, {0, 0, 1, 1});
        sprite->Name = name;
        return sprite;
    };
    sprites.Car = picture("car");
    sprites.Motorbike = picture("motorbike");
    sprites.Bicycle = picture("bicycle");
    sprites.Tank = picture("tank");
    sprites.Copter = picture("copter");
    sprites.Mech = picture("mech");
    // The scene's button draws its own face; a picture on it shows the kind.
    SceneObject* button = Find("UI/Canvas/Game/Controls/Character/GetInButton");
    ASSERT_NE(button, nullptr);
    SceneObject* face = SceneObject::Create("Picture");
    face->GetTransform().SetParent(&button->GetTransform(), false);
    const auto* image = face->AddComponent<Image>();
    const std::pair<DrivableVehicle*, const char*> kinds[] = {
        {&Parked<Game::Vehicle::DrivableCar>(), "car"},
        {&Parked<Game::Vehicle::DrivableMotorcycle>(), "motorbike"},
        {&Parked<Game::Vehicle::DrivableBike>(), "bicycle"},
        {&Parked<Game::Vehicle::DrivableTank>(), "tank"},
        {&Parked<Game::Vehicle::DrivableHelicopter>(), "copter"},
        {&Parked<Game::Mech::DrivableMech>(), "mech"},
    };
    for (const auto& [vehicle, name] : kinds) {
        SCOPED_TRACE(name);
        interactions->LastDrivableVehicle = vehicle;
        interactions->SwitchInOutVehicleButtons(true, false, false);
        ASSERT_NE(image->GetSprite(), nullptr);
        EXPECT_EQ(image->GetSprite()->Name, name);
    }
}

// Where the player is, for the marks and searches around him: his vehicle while he drives it,
// else himself; the mini map follows the same. A teleport asked for while he drives waits until
// he is out, then puts him there.
TEST_F(VehicleSceneTest, ThePlayersPlaceIsHisVehiclesWhileHeDrivesAndATeleportWaitsForHimToGetOut) {
    Play(true);
    ::MiniMap* map = ::MiniMap::Instance();
    ASSERT_NE(map, nullptr) << "the scene's map";
    auto& car = Parked<Game::Vehicle::DrivableCar>();
    EXPECT_FALSE(interactions->IsDrivingAVehicle());
    ASSERT_TRUE(Seat(car));
    EXPECT_TRUE(interactions->IsDrivingAVehicle());
    EXPECT_EQ(interactions->GetPlayerPosition(), car.GetTransform().Position());
    EXPECT_EQ(map->Target.Get(), &car.GetSceneObject());

    const Vector3 there{-30.0f, 0.0f, -60.0f};
    ASSERT_TRUE(interactions->TeleportPlayerToPosition(there));
    Seconds(1.0f);
    EXPECT_TRUE(Seated()) << "the teleport waits while he drives";
    interactions->GetOutFromVehicle(false);
    ASSERT_TRUE(Until(4.0f, [&] {
        return Vec3::Distance(hero->GetTransform().Position(), there) < 0.5f;
    })) << "once out, he is taken there";
    EXPECT_FALSE(interactions->IsDrivingAVehicle());
    EXPECT_EQ(map->Target.Get(), &hero->GetSceneObject());
    EXPECT_EQ(interactions->GetPlayerPosition(), hero->GetTransform().Position());
}

// While a super kick plays, the get-in button does nothing; once it is over the hero goes.
TEST_F(VehicleSceneTest, GettingInWaitsForAKickToEnd) {
    Play(true);
    auto& car = Parked<Game::Vehicle::DrivableCar>();
    StandBeside(car, 0.5f * car.VehicleSpecificPrefab->MaxWidth + 1.0f);
    Frames(5);
    interactions->LastDrivableVehicle = &car;
    const Testing::Restore kicking(Game::Character::Superpowers::SuperKick::isInKickState, true);
    interactions->GetIntoVehicle();
    EXPECT_FALSE(hero->MoveToCar) << "no walk to the door during the kick";
    Game::Character::Superpowers::SuperKick::isInKickState = false;
    interactions->GetIntoVehicle();
    EXPECT_TRUE(hero->MoveToCar);
}

// Killed at the wheel, whatever hit him, the quests and achievements hear of a car accident.
TEST_F(VehicleSceneTest, ADeathAtTheWheelReadsAsACarAccident) {
    Play(true);
    DeathListener& listener = ListenToDeaths();
    auto& car = Parked<Game::Vehicle::DrivableCar>();
    ASSERT_TRUE(Seat(car));
    hero->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr, 1000.0f,
                Vec3::Zero, Vec3::Forward, 0.0f);
    ASSERT_TRUE(hero->IsDead());
    ASSERT_TRUE(Until(30.0f, [&] { return DeathHeard(listener); }));
    EXPECT_EQ(listener.kinds, std::vector<DethType>{DethType::CarAccident});
    EXPECT_FALSE(hero->IsDead());
}

// Given another body while seated, the hero leaves the vehicle at once and walks off in the new
// one: the car is empty and the old body is nobody's passenger. While he sat, the street aimed
// at his seat in the car.
TEST_F(VehicleSceneTest, ABodySwitchWhileSeatedLeavesTheVehicleAndTheNewBodyWalksOff) {
    Play(true);
    auto& car = Parked<Game::Vehicle::DrivableCar>();
    ASSERT_TRUE(Seat(car));
    PlayerManager* players = PlayerManager::Instance();
    ASSERT_NE(car.CurrentDriver.Get(), nullptr);
    EXPECT_EQ(players->PlayerAsTarget(), car.CurrentDriver.Get()) << "aimed at as the driver";
    Player* old = hero;
    players->SwitchPlayer(*Template::Get(Content::Scenes::HeroRobotTemplate));
    Frames(3);
    hero = players->Player.Get();
    ASSERT_NE(hero, old);
    EXPECT_FALSE(Seated());
    EXPECT_EQ(car.CurrentDriver.Get(), nullptr) << "the driver's seat is empty";
    EXPECT_EQ(old->GetTransform().Parent(), nullptr) << "the old body left the car";
    EXPECT_EQ(players->PlayerAsTarget(), hero);
    ExpectOnFootView();
    EXPECT_TRUE(WalksOff(1.5f, 4.0f)) << "the new body walks";
}

// A vehicle that goes away under the hero never leaves him seated in nothing: taken back to its
// pool or removed, it leaves him on foot beside it; destroyed, it kills him beside its wreck.
// A motorbike found leaning over is stood up on its wheels as the hero goes to it: its roll goes,
// its heading and pitch stay; sat on with its roll locked and left again, it stands where it
// was parked.
TEST_F(VehicleSceneTest, AMotorbikeLeaningOnASlopeIsStoodUpInRollOnlyAndStaysOnTheStreet) {
    Play(true);
    auto& bike = Parked<Game::Vehicle::DrivableMotorcycle>();
    Frames(30);
    Transform& t = bike.GetTransform();
    const Vector3 parked = t.Position();
    const float heading = t.EulerAngles().y;
    StandBeside(bike, 0.5f * bike.VehicleSpecificPrefab->MaxWidth + 1.0f);
    Frames(5);
    // Left tipped over on something, a little above the street.
    t.SetRotation(Quat::Euler(8.0f, heading, 25.0f));
    t.SetPosition(parked + Vector3{0.0f, 0.4f, 0.0f});
    // Its wheels grown in the air, as after a jump.
    auto wheels =
        bike.GetSceneObject().GetComponentsInChildren<Game::Vehicle::SimpleWheelController>();
    ASSERT_FALSE(wheels.empty());
    for (auto* wheel : wheels) wheel->Wheel->SetRadius(wheel->MaxWheelRadius());
    interactions->LastDrivableVehicle = &bike;
    interactions->GetIntoVehicle();
    for (auto* wheel : wheels)
        EXPECT_FLOAT_EQ(wheel->Wheel->Radius(), wheel->StartWheelRadius()) << "wheels reset";
    const Vector3 right = t.Right(), forward = t.Forward();
    EXPECT_NEAR(right.y, 0.0f, 1e-3f) << "no roll left";
    EXPECT_NEAR(std::asin(-forward.y) * Mathf::Rad2Deg, 8.0f, 0.1f) << "the pitch kept";
    EXPECT_NEAR(Mathf::DeltaAngle(t.EulerAngles().y, heading), 0.0f, 0.1f) << "the heading kept";
    ASSERT_TRUE(Until(10.0f, [&] { return SatDown(); }));
    Tap(KeyCode::G);
    ASSERT_TRUE(Until(4.0f, [&] { return OnFoot(); }));
    Seconds(3.0f);
    EXPECT_LT(Vec3::Distance({t.Position().x, 0, t.Position().z}, {parked.x, 0, parked.z}), 1.0f)
        << "still where it was parked";
    EXPECT_NEAR(t.Position().y, parked.y, 0.3f) << "on the street";
    EXPECT_GT(Vec3::Dot(t.Up(), Vec3::Up), 0.9f) << "upright";
}

TEST_F(VehicleSceneTest, AVehicleLostUnderTheHeroPutsHimOutBesideIt) {
    enum class Loss { ReturnedToPool, Removed, Destroyed };
    for (Loss loss : {Loss::ReturnedToPool, Loss::Removed, Loss::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(loss));
        Play(true);
        auto& car = Parked<Game::Vehicle::DrivableCar>();
        ASSERT_TRUE(Seat(car));
        const Vector3 where = car.GetTransform().Position();
        switch (loss) {
            case Loss::ReturnedToPool:
                ASSERT_TRUE(PoolManager::Instance().ReturnToPool(&car.GetSceneObject()));
                break;
            case Loss::Removed:
                Engine::Destroy(&car.GetSceneObject());
                Frames(2);
                break;
            case Loss::Destroyed:
                car.GetVehicleStatus()->Die();
                break;
        }
        Frames(2);
        EXPECT_FALSE(Seated());
        EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
        EXPECT_LT(Vec3::Distance(hero->GetTransform().Position(), where), 4.0f) << "beside it";
        if (loss == Loss::Destroyed) {
            EXPECT_TRUE(hero->IsDead()) << "he dies with his car";
        } else {
            EXPECT_FALSE(hero->IsDead());
            ExpectOnFootView();
            EXPECT_TRUE(hero->Enabled());
            EXPECT_TRUE(hero->RootModel()->ActiveSelf());
        }
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

using Game::Character::Transformer;
using Game::Character::TransformerForm;

class TransformerSceneTest : public VehicleSceneTest {
protected:
    void PlayAsRobot(bool headless) {
        Play(headless);
        PlayerManager::Instance()->SwitchPlayer(*Template::Get(Content::Scenes::HeroRobotTemplate));
        Frames(3);
        hero = PlayerManager::Instance()->Player.Get();
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(hero->IsTransformer);
        robot = hero->GetComponent<Transformer>();
        ASSERT_NE(robot, nullptr);
        // A clear stretch of the street.
        hero->GetTransform().SetPosition({-34.0f, 0.0f, -30.0f});
        Frames(10);
    }
    // Presses the action key and waits for the morph to end.
    bool Morph() {
        Tap(KeyCode::E);
        if (!Until(0.5f, [&] { return robot->transformating; })) return false;
        return Until(5.0f, [&] { return !robot->transformating; });
    }
    DrivableVehicle* Car() const {
        Engine::SceneObject* car = robot->Car();
        return car ? car->GetComponent<DrivableVehicle>() : nullptr;
    }

    Transformer* robot = nullptr;
};

// Robot to car and back: the car is taken from the pool at the robot's place and carries the
// robot's health, so a hit on the car is a hit on the robot; back on foot, the robot stands
// beside the car, which returns to the pool with a health of its own again.
TEST_F(TransformerSceneTest, TheRobotTurnsIntoACarThatSharesItsHealthAndBack) {
    PlayAsRobot(true);
    ASSERT_TRUE(Morph());
    ASSERT_EQ(robot->currentForm, TransformerForm::Car);
    DrivableVehicle* car = Car();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(Seated());
    EXPECT_EQ(hero->GetTransform().Parent(), &car->GetTransform());
    EXPECT_FALSE(robot->robotModel->ActiveSelf()) << "only the car shows";
    EXPECT_FALSE(car->IsAbleToEnter() && !car->IsTransformerCar()) << "the robot's own car";
    auto* status = car->GetVehicleStatus();
    ASSERT_EQ(status->HealthOwner(), hero);
    const float before = hero->Health.Current;
    status->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr, 30.0f,
                  car->GetTransform().Position(), Vec3::Zero, 0.0f);
    EXPECT_LT(hero->Health.Current, before) << "a hit on the car is a hit on the robot";
    EXPECT_FLOAT_EQ(status->Health.Current, hero->Health.Current);

    Seconds(1.1f);
    const Vector3 carAt = car->GetTransform().Position();
    ASSERT_TRUE(Morph());
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(OnFoot());
    EXPECT_TRUE(robot->robotModel->ActiveSelf());
    EXPECT_LT(Vec3::Distance(hero->GetTransform().Position(), carAt), 1.0f) << "where the car was";
    EXPECT_FALSE(car->GetSceneObject().ActiveSelf()) << "the car is back in the pool";
    EXPECT_EQ(status->HealthOwner(), nullptr);
    EXPECT_FLOAT_EQ(status->Health.Current, status->Health.Max) << "a fresh health of its own";
    const float robotHealth = hero->Health.Current;
    status->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr, 30.0f,
                  Vec3::Zero, Vec3::Zero, 0.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, robotHealth);
    ExpectOnFootView();
}

// An attempt that finds no room fails, and for a second after any attempt the next one does
// nothing at all.
TEST_F(TransformerSceneTest, ATransformationNeedsRoomAndWaitsASecondBetweenAttempts) {
    PlayAsRobot(true);
    SceneObject* crate = SceneObject::Create("Crate");
    crate->SetLayer(LayerMask::NameToLayer("BigDynamic"));
    crate->GetTransform().SetPosition(hero->GetTransform().Position() +
                                      hero->GetTransform().Forward() * 1.5f + Vec3::Up * 0.7f);
    crate->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    Frames(2);
    EXPECT_FALSE(robot->EnoughSpaceForCar());
    robot->Transform();
    EXPECT_FALSE(robot->transformating) << "no room for the car";
    Engine::DestroyImmediate(crate);
    Frames(2);
    EXPECT_TRUE(robot->EnoughSpaceForCar()) << "the street's ground never blocks it";
    robot->Transform();
    EXPECT_FALSE(robot->transformating) << "within a second of the last attempt";
    Seconds(1.05f);
    robot->Transform();
    EXPECT_TRUE(robot->transformating);
}

// The robot's car lost under it (back to its pool, say) leaves a robot on foot, not one hidden
// inside nothing; so does a reset in the middle of a morph.
TEST_F(TransformerSceneTest, TheCarFormLostUnderTheRobotLeavesTheRobotOnFoot) {
    PlayAsRobot(true);
    ASSERT_TRUE(Morph());
    DrivableVehicle* car = Car();
    ASSERT_NE(car, nullptr);
    const Vector3 where = car->GetTransform().Position();
    ASSERT_TRUE(PoolManager::Instance().ReturnToPool(&car->GetSceneObject()));
    Frames(2);
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(robot->robotModel->ActiveSelf());
    EXPECT_TRUE(hero->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(hero->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_LT(Vec3::Distance(hero->GetTransform().Position(), where), 3.0f);
    EXPECT_EQ(car->GetVehicleStatus()->HealthOwner(), nullptr);
    ExpectOnFootView();
    EXPECT_TRUE(hero->Enabled());

    Seconds(1.1f);
    Tap(KeyCode::E);
    ASSERT_TRUE(Until(1.0f, [&] { return robot->transformating; }));
    Seconds(1.0f);
    robot->ResetToRobotForm();
    EXPECT_FALSE(robot->transformating);
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(robot->robotModel->ActiveSelf());
    EXPECT_FALSE(robot->transformationModel->ActiveSelf());
    EXPECT_FALSE(hero->GetComponent<Rigidbody>()->IsKinematic());
    Seconds(4.0f);
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot)
        << "the stopped morph never ends in a car";
}

// Killed in his car form, the robot comes back a robot: shown, on foot, and able to become his
// car and take its seat again. The car he left is back in its pool with a health of its own,
// so a hit on it no longer hurts him.
TEST_F(TransformerSceneTest, TheRobotKilledAsACarComesBackWholeAndDrivable) {
    PlayAsRobot(true);
    DeathListener& listener = ListenToDeaths();
    const Vector3 street = hero->GetTransform().Position();
    const Quaternion along = hero->GetTransform().Rotation();
    ASSERT_TRUE(Morph());
    DrivableVehicle* car = Car();
    ASSERT_NE(car, nullptr);
    auto* status = car->GetVehicleStatus();
    status->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr, 10000.0f,
                  car->GetTransform().Position(), Vec3::Zero, 0.0f);
    ASSERT_TRUE(hero->IsDead()) << "killed through his car";
    EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr) << "a car has no body to throw down";
    EXPECT_FALSE(Seated());
    EXPECT_EQ(status->HealthOwner(), nullptr);
    EXPECT_FALSE(car->GetSceneObject().ActiveSelf()) << "the car is back in the pool";

    ASSERT_TRUE(Until(30.0f, [&] { return DeathHeard(listener); }));
    EXPECT_EQ(listener.kinds, std::vector<DethType>{DethType::CarAccident});
    EXPECT_FALSE(hero->IsDead());
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(robot->Inited());
    EXPECT_TRUE(robot->robotModel->ActiveInHierarchy()) << "he is seen again";
    EXPECT_TRUE(OnFoot());
    ExpectOnFootView();
    const float health = hero->Health.Current;
    status->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr, 30.0f,
                  Vec3::Zero, Vec3::Zero, 0.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, health);

    // Back in the same clear stretch of the street.
    hero->GetTransform().SetPositionAndRotation(street, along);
    if (auto* body = hero->GetComponent<Rigidbody>()) {
        body->SetPosition(street);
        body->SetRotation(along);
    }
    Seconds(1.1f);
    ASSERT_TRUE(robot->EnoughSpaceForCar()) << "the morph's room is measured as in his first life";
    robot->Transform();
    ASSERT_TRUE(robot->transformating) << "the action starts his morph again";
    ASSERT_TRUE(Until(5.0f, [&] { return !robot->transformating; }));
    EXPECT_EQ(robot->currentForm, TransformerForm::Car);
    ASSERT_NE(Car(), nullptr);
    EXPECT_TRUE(Seated());
    EXPECT_EQ(hero->GetTransform().Parent(), &Car()->GetTransform());
    ASSERT_NE(Car()->CurrentDriver.Get(), nullptr) << "he drives it";
    EXPECT_EQ(Car()->GetVehicleStatus()->HealthOwner(), hero);
}

// Back to the hero from the car form: the robot is a robot again first, so no car is left
// carrying his health, and the hero walks off where the robot stood.
TEST_F(TransformerSceneTest, BackToTheHeroFromTheCarFormLeavesNoCarBehind) {
    PlayAsRobot(true);
    ASSERT_TRUE(Morph());
    DrivableVehicle* car = Car();
    ASSERT_NE(car, nullptr);
    const Vector3 where = car->GetTransform().Position();
    PlayerManager::Instance()->ResetPlayer();
    Frames(3);
    hero = PlayerManager::Instance()->Player.Get();
    ASSERT_FALSE(hero->IsTransformer);
    EXPECT_FALSE(Seated());
    EXPECT_FALSE(car->GetSceneObject().ActiveSelf()) << "the car is back in the pool";
    EXPECT_EQ(car->GetVehicleStatus()->HealthOwner(), nullptr);
    EXPECT_LT(Vec3::Distance(hero->GetTransform().Position(), where), 3.0f);
    ExpectOnFootView();
    EXPECT_TRUE(WalksOff(1.5f, 4.0f));
}

// The robot turns into its car on the action key and back again, drawn.
TEST_F(TransformerSceneTest, TheRobotsTransformationsAreDrawn) {
    PlayAsRobot(false);
    Shoot("t1-robot.png");
    Tap(KeyCode::E);
    Seconds(1.5f);
    Shoot("t2-morph.png");
    ASSERT_TRUE(Until(5.0f, [&] { return robot->currentForm == TransformerForm::Car; }));
    Frames(30);
    Shoot("t3-car.png");
    Seconds(1.0f);
    ASSERT_TRUE(Morph());
    Frames(30);
    Shoot("t4-robot-again.png");
    EXPECT_TRUE(OnFoot());
}

}  // namespace
