// The hero's rope and flight in the game scene, played with the keys and the gamepad's look
// stick through the input bindings as a player plays them: the rope shot at the building's wall
// pulls him onto it; from there he flies up over the block, sprints with the speed lines before
// the camera, lands out of the flight with a glide. The moments are drawn and looked at; they
// are kept in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/scenes/GameCityBlock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/flight/SpeedEffect.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/rope/Rope.h"
#include "game/character/targeting/TargetManager.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using namespace Content::Scenes;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::AnimState;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerManager;
using RopeState = AnimationController::RopeShootState;

// What the rope would catch: the nearest hit that is not the hero (the list comes in no
// particular order).
const RaycastHit* NearestBesideTheHero(const std::vector<RaycastHit>& hits) {
    const RaycastHit* nearest = nullptr;
    for (const RaycastHit& hit : hits)
        if (hit.collider && !hit.collider->GetSceneObject().CompareTag("Player") &&
            (!nearest || hit.distance < nearest->distance))
            nearest = &hit;
    return nearest;
}

class FlightSceneTest : public Testing::PictureTest {
protected:
    void Play() {
        hero = PlayGame(false);
        ASSERT_NE(hero, nullptr);
        driver = hero->GetComponent<AnimationController>();
        body = hero->GetComponent<Rigidbody>();
        camera = CameraManager::Instance()->ViewCamera.Get();
        ASSERT_TRUE(driver && body && camera);
    }
    // A key held over a few fixed steps.
    void Tap(KeyCode key, int frames = 4) {
        InputScript s;
        s.AtFrame(0).KeyDown(key).AtFrame(frames).KeyUp(key);
        InputSystem::Current()->Play(s);
        Frames(frames + 2);
    }
    Vector3 At() const { return hero->GetTransform().Position(); }
    float Pitch() const { return camera->GetTransform().Forward().y; }

    Player* hero = nullptr;
    AnimationController* driver = nullptr;
    Rigidbody* body = nullptr;
    Camera* camera = nullptr;
};

TEST_F(FlightSceneTest, TheRopePullsTheHeroOntoTheTowerAndHeFliesOverTheBlockAndGlidesDown) {
    Play();
    Seconds(0.5f);
    SceneObject* tower = Find("CityBlock/Tower");
    ASSERT_NE(tower, nullptr);
    const auto* targets = Game::Character::CharacterController::TargetManager::Instance();
    ASSERT_NE(targets, nullptr);
    Engine::Transform& ropeLine = *hero->GetTransform().Find("Rope");
    const LineRenderer& line = *ropeLine.GetSceneObject().GetComponent<LineRenderer>();

    // The look turns left and up until the rope's crosshair lies on the tower, 5 m up its wall.
    const auto onTower = [&] {
        const Ray ray = camera->ScreenPointToRay(targets->RopeAimPosition());
        const std::vector<RaycastHit> hits = Physics::RaycastAll(ray, 100.0f);
        const RaycastHit* hit = NearestBesideTheHero(hits);
        return hit && &hit->collider->GetSceneObject() == tower && hit->point.y > 4.5f;
    };
    // The view swings back behind the hero once the stick is let go: it is held until the shot.
    const auto steer = [&] {
        const bool left = camera->GetTransform().Forward().z > 0.33f;
        const bool up = Pitch() > 0.17f;
        Keys([&](InputScript& s) {
            s.GamepadAxis(2, left ? 0.0f : -0.25f).GamepadAxis(3, up ? 0.0f : -0.3f);
        });
        return onTower();
    };
    ASSERT_TRUE(Until(4.0f, steer)) << "the crosshair on the tower";

    // The shot: the rope coils out of the hand, the hero hops and is pulled up to the wall.
    const float stamina = hero->stats.stamina.Current;
    Tap(KeyCode::Q, 2);
    Keys([](InputScript& s) { s.GamepadAxis(2, 0.0f).GamepadAxis(3, 0.0f); });
    ASSERT_EQ(driver->RopeState(), RopeState::FlyStarting);
    EXPECT_TRUE(line.Enabled()) << "the rope is out";
    EXPECT_LT(hero->stats.stamina.Current, stamina) << "the shot's stamina";
    Frames(8);
    Shoot("1-rope-shot.png");
    ASSERT_TRUE(Until(1.0f, [&] { return driver->RopeState() == RopeState::Flying; }));
    Frames(12);
    EXPECT_EQ(line.PositionCount(), 2) << "straight by now";
    Shoot("2-rope-flight.png");
    ASSERT_TRUE(Until(4.0f, [&] { return driver->IsWallClimbing(); })) << "on the tower";
    EXPECT_FALSE(line.Enabled()) << "the rope let go";
    EXPECT_GT(At().y, 3.0f);
    Frames(10);
    Shoot("3-on-the-tower.png");

    // Off the wall and into the air: the fly key, then forward and the look up.
    Tap(KeyCode::Space);
    Tap(KeyCode::F, 10);
    ASSERT_TRUE(Until(1.0f, [&] { return driver->IsSuperFlying; })) << "flying";
    const float lift = At().y;
    Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
    // The look held up while he climbs.
    const auto lookUp = [&](float pitch) {
        const float stick = Pitch() < pitch ? -0.5f : 0.0f;
        Keys([stick](InputScript& s) { s.GamepadAxis(3, stick); });
    };
    ASSERT_TRUE(Until(6.0f, [&] {
        lookUp(0.6f);
        return At().y > lift + 10.0f;
    })) << "up over the block";
    EXPECT_FALSE(body->UseGravity());
    const Transform* sparksAt = hero->GetTransform().FindDeep("FlightSparks");
    ASSERT_NE(sparksAt, nullptr);
    const auto* sparks = sparksAt->GetSceneObject().GetComponent<ParticleSystem>();
    EXPECT_TRUE(sparks->IsEmitting()) << "sparks while he flies";
    EXPECT_GT(sparks->ParticleCount(), 0);
    Shoot("4-flying-up.png");

    // Level again, and the sprint: the speed lines come before the camera.
    Keys([](InputScript& s) { s.GamepadAxis(3, 0.0f).KeyDown(KeyCode::LeftShift); });
    ASSERT_TRUE(Until(2.0f, [&] { return Vec3::Magnitude(body->Velocity()) > 25.0f; }));
    const Transform* lines = camera->GetTransform().Find("SpeedLines");
    ASSERT_NE(lines, nullptr);
    Frames(2);
    EXPECT_NEAR(lines->LocalPosition().z, -4.0f, 0.01f) << "full speed";
    Shoot("5-sprint-speed-lines.png");

    // Out of the flight high up: the fall becomes a glide, which ends on the ground.
    Keys([](InputScript& s) { s.KeyUp(KeyCode::LeftShift).KeyUp(KeyCode::W); });
    Tap(KeyCode::F, 10);
    ASSERT_TRUE(Until(1.0f, [&] { return !driver->IsSuperFlying; }));
    ASSERT_TRUE(Until(3.0f, [&] { return driver->IsGliding(); })) << "a glide";
    Frames(20);
    Shoot("6-glide.png");
    ASSERT_TRUE(Until(8.0f, [&] { return driver->AnimOnGround; })) << "down";
    EXPECT_FALSE(driver->IsGliding());
    Seconds(1.0f);
    EXPECT_TRUE(hero->GetSceneObject().ActiveSelf()) << "on his feet";
    EXPECT_NEAR(lines->LocalPosition().z, -8.0f, 0.01f) << "the lines behind the camera";
    EXPECT_FALSE(sparks->IsEmitting()) << "no sparks on foot";
    Shoot("7-landed.png");
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

// The parked car and then the parked motorbike, roped from down the street: after the short pull
// each is yanked up and towards the hero.
TEST_F(FlightSceneTest, TheRopeYanksTheParkedCarAndMotorbikeTowardsTheHero) {
    Play();
    const auto* targets = Game::Character::CharacterController::TargetManager::Instance();
    ASSERT_NE(targets, nullptr);
    auto* car = World::Current().FindObjectOfType<Game::Vehicle::DrivableCar>();
    auto* bike = World::Current().FindObjectOfType<Game::Vehicle::DrivableMotorcycle>();
    ASSERT_TRUE(car && bike);
    int shot = 0;
    bool fell = false;
    for (Game::Vehicle::DrivableVehicle* vehicle :
         std::initializer_list<Game::Vehicle::DrivableVehicle*>{car, bike}) {
        SCOPED_TRACE(vehicle->GetSceneObject().Name());
        Rigidbody* parked = vehicle->MainRigidbody();
        ASSERT_NE(parked, nullptr);
        // 16 m north of it, facing it, the view behind him.
        const Vector3 start = vehicle->GetTransform().Position() + Vector3(0.0f, 0.0f, 16.0f);
        const Quaternion facing = Quat::LookRotation(Vector3(0.0f, 0.0f, -1.0f));
        hero->GetTransform().SetPositionAndRotation(start, facing);
        body->SetPosition(start);
        body->SetRotation(facing);
        body->SetVelocity(Vec3::Zero);
        Seconds(1.5f);
        // The look tilts until the rope's crosshair lies on the vehicle.
        const auto onIt = [&] {
            const Ray ray = camera->ScreenPointToRay(targets->RopeAimPosition());
            const std::vector<RaycastHit> hits = Physics::RaycastAll(ray, 100.0f);
            const RaycastHit* hit = NearestBesideTheHero(hits);
            return hit &&
                   hit->collider->GetComponentInParent<Game::Vehicle::DrivableVehicle>() == vehicle;
        };
        const Vector3 middle = vehicle->GetTransform().Position() + Vector3(0.0f, 0.6f, 0.0f);
        ASSERT_TRUE(Until(4.0f, [&] {
            const bool there = onIt();
            const Ray ray = camera->ScreenPointToRay(targets->RopeAimPosition());
            const bool low = ray.direction.y < Vec3::Normalize(middle - ray.origin).y;
            const float stick = there ? 0.0f : low ? -0.2f : 0.2f;
            Keys([stick](InputScript& s) { s.GamepadAxis(3, stick); });
            return there;
        })) << "the crosshair on it";
        Keys([](InputScript& s) { s.GamepadAxis(3, 0.0f); });

        const Vector3 from = vehicle->GetTransform().Position();
        const float away = Vec3::Distance(from, At());
        Tap(KeyCode::Q, 2);
        ASSERT_EQ(driver->RopeState(), RopeState::DragStarting);
        ASSERT_TRUE(Until(1.0f, [&] { return driver->RopeState() == RopeState::Default; }));
        Frames(2);
        // Pulled along the rope at one and a half times the drag's pull, lifted once.
        const Vector3 v = parked->Velocity();
        Vector3 toward = At() - from;
        toward.y = 0.0f;
        EXPECT_GT(Vec3::Dot(Vector3(v.x, 0.0f, v.z), Vec3::Normalize(toward)), 10.0f);
        EXPECT_GT(v.y, 2.0f) << "lifted";
        Frames(6);
        Shoot(std::to_string(++shot) + "-rope-drag-" + vehicle->GetSceneObject().Name() + ".png");
        ASSERT_TRUE(Until(2.0f, [&] {
            fell |= !hero->GetSceneObject().ActiveSelf();
            return Vec3::Distance(vehicle->GetTransform().Position(), start) < away - 8.0f;
        })) << "it came to him";
        // Knocked over by what he pulled, he gets up before the next shot, the view on him.
        ASSERT_TRUE(Until(8.0f, [&] {
            fell |= !hero->GetSceneObject().ActiveSelf();
            return Vec3::Magnitude(parked->Velocity()) < 0.3f;
        })) << "at rest";
        ASSERT_TRUE(Until(
            10.0f, [&] { return hero->GetSceneObject().ActiveSelf() && driver->AnimOnGround; }));
        EXPECT_EQ(CameraManager::Instance()->CameraTarget.Get(), &hero->GetTransform())
            << "the view back on him";
        Seconds(1.0f);
    }
    EXPECT_TRUE(fell) << "what came flying knocked him over";
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

// The on-screen buttons: the fly button takes him up and hides both fly buttons for their
// second of cooldown, the land button brings him down; the rope button shoots and hides while
// there is too little stamina for a shot.
TEST_F(FlightSceneTest, TheFlyLandAndRopeButtonsOnTheScreenDriveTheHero) {
    Testing::OnScreenControlsShown phone;
    Play();
    const std::string panel = "UI/Canvas/Game/Controls/Character/";
    SceneObject* fly = Find(panel + "Walk/FlyButton");
    SceneObject* land = Find(panel + "Fly/FlyButton");
    SceneObject* rope = Find(panel + "Walk/RopeButton");
    ASSERT_TRUE(fly && land && rope);
    EXPECT_EQ(driver->FlyInputs[0].Get(), fly);
    EXPECT_EQ(driver->FlyInputs[1].Get(), land);
    ASSERT_EQ(driver->ShootRopeButtons.size(), 1u);
    EXPECT_EQ(driver->ShootRopeButtons[0].Get(), rope);
    Seconds(1.0f);

    const auto hold = [&](SceneObject& button, float seconds) {
        const Vector2 at = CentreOf(button);
        InputScript s;
        s.AtFrame(0).PointerDown(0, at).AtTime(seconds).PointerUp(0);
        InputSystem::Current()->Play(s);
        Seconds(seconds + 0.05f);
    };
    hold(*fly, 0.4f);
    ASSERT_TRUE(driver->IsSuperFlying) << "up";
    EXPECT_FALSE(fly->ActiveSelf());
    EXPECT_FALSE(land->ActiveSelf()) << "for the cooldown";
    Seconds(1.0f);
    EXPECT_TRUE(land->ActiveSelf());
    ASSERT_TRUE(land->ActiveInHierarchy()) << "on the flying panel";
    Shoot("8-flying-panel.png");
    hold(*land, 0.4f);
    ASSERT_TRUE(Until(1.0f, [&] { return !driver->IsSuperFlying; })) << "down";
    ASSERT_TRUE(Until(3.0f, [&] { return driver->AnimOnGround; }));
    Seconds(1.2f);
    ASSERT_TRUE(rope->ActiveInHierarchy());

    const LineRenderer& line =
        *hero->GetTransform().Find("Rope")->GetSceneObject().GetComponent<LineRenderer>();
    hold(*rope, 0.1f);
    EXPECT_TRUE(line.Enabled()) << "a shot";
    Seconds(1.0f);

    hero->stats.stamina.Set(0.0f);
    Frames(3);
    EXPECT_FALSE(rope->ActiveSelf()) << "too little stamina";
    hero->stats.stamina.Set(hero->stats.stamina.Max);
    Frames(3);
    EXPECT_FALSE(rope->ActiveSelf()) << "back after half a second";
    Seconds(0.6f);
    EXPECT_TRUE(rope->ActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

}  // namespace
