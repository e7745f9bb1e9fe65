// Faults found by playing "Game" as a player does, each replayed with the keys that showed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/city/CityData.h"
#include "content/city/CityLayout.h"
#include "content/scenes/GameNpcs.h"
#include "content/scenes/GamePlayer.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/camera/screen/UnderwaterEffect.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BossHumanoidController.h"
#include "game/traffic/TrafficManager.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "tests/content/FlowFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::Character::CharacterController::Player;

class PlayedFaultsSceneTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        hero = PlayGame(true);
        ASSERT_NE(hero, nullptr);
        interactions = PlayerInteractionsManager::Instance();
        ASSERT_NE(interactions, nullptr);
        Seconds(0.5f);
    }
    // The ride put at a spot facing along a way, and the hero in it with one tap of G.
    void Mount(Game::Vehicle::DrivableVehicle& ride, const Vector3& at, const Vector3& way) {
        const Quaternion facing = Quat::LookRotation(way, Vec3::Up);
        ride.GetTransform().SetPositionAndRotation(at, facing);
        Rigidbody* body = ride.MainRigidbody();
        ASSERT_NE(body, nullptr);
        body->SetPosition(at);
        body->SetRotation(facing);
        body->SetVelocity(Vec3::Zero);
        Frames(10);
        const Transform& t = ride.GetTransform();
        Vector3 side =
            t.Position() - t.Right() * (0.5f * ride.VehicleSpecificPrefab->MaxWidth + 1.5f);
        side.y = 0.0f;
        hero->GetTransform().SetPosition(side);
        hero->GetComponent<Rigidbody>()->SetPosition(side);
        ASSERT_TRUE(Until(2.0f, [&] { return interactions->LastDrivableVehicle.Get() == &ride; }));
        Keys([](InputScript& s) { s.KeyDown(KeyCode::G).AtFrame(4).KeyUp(KeyCode::G); });
        ASSERT_TRUE(Until(8.0f, [&] { return interactions->IsPossibleGetOut(); }));
    }
    // Whether he is still riding a moment after the ride; off again either way.
    bool StillOn() {
        // A throw takes a moment to play out.
        Seconds(1.5f);
        if (!interactions->inVehicle) {
            EXPECT_TRUE(Until(12.0f, [&] { return hero->IsActiveAndEnabled(); })) << "up again";
            Seconds(1.0f);
            return false;
        }
        Seconds(2.0f);
        EXPECT_TRUE(Until(6.0f, [&] { return interactions->IsPossibleGetOut(); }));
        Keys([](InputScript& s) { s.KeyDown(KeyCode::G).AtFrame(4).KeyUp(KeyCode::G); });
        EXPECT_TRUE(Until(6.0f, [&] { return !interactions->inVehicle; }));
        Seconds(1.0f);
        return true;
    }
    // The view turned with the look stick, as a player turns it, until it looks along the way
    // across the ground; he walks where it looks.
    void LookAlong(const Vector3& way) {
        const Camera* camera = ::CameraManager::Instance()->ViewCamera.Get();
        ASSERT_NE(camera, nullptr);
        const bool turned = Until(6.0f, [&] {
            const Vector3 f = camera->GetTransform().Forward();
            const float error = std::atan2(f.z * way.x - f.x * way.z, f.x * way.x + f.z * way.z);
            const float turn =
                std::fabs(error) < 0.05f ? 0.0f : std::clamp(0.05f * error, -0.03f, 0.03f);
            Keys([turn](InputScript& s) { s.Axis("Horizontal_R", turn); });
            return turn == 0.0f;
        });
        Keys([](InputScript& s) { s.RemoveAxis("Horizontal_R"); });
        Frames(2);
        ASSERT_TRUE(turned) << "the view turned";
    }
    template <typename Ride>
    static Game::Vehicle::DrivableVehicle* Parked() {
        return World::Current().FindObjectOfType<Ride>();
    }

    Player* hero = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
};

// He drives a car off the river bank: it sinks, and he drowns at the wheel, seeing the water.
TEST_F(PlayedFaultsSceneTest, HeDrownsInACarSunkInTheRiverAndSeesTheWater) {
    const Content::City::CityData city =
        Content::City::LoadCity(Content::DataFile(Content::City::CityFile));
    auto* car = World::Current().FindObjectOfType<Game::Vehicle::DrivableCar>();
    ASSERT_NE(car, nullptr);
    const Vector3 way{0.0f, 0.0f, 1.0f};
    Mount(*car, {30.0f, 0.6f, city.river.min.y - 12.0f}, way);
    const float full = hero->Health.Current;
    Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
    const bool sunk = Until(12.0f, [&] {
        return car->DeepInWater &&
               car->GetTransform().Position().y < Content::City::WaterSurface - 2.0f;
    });
    Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
    ASSERT_TRUE(sunk) << "the car in the river at " << car->GetTransform().Position().z;
    ASSERT_TRUE(interactions->inVehicle);
    const UnderwaterEffect* look = UnderwaterEffect::Instance();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(Until(4.0f, [&] { return look->EffectEnabled(); })) << "the view under water";
    Seconds(2.0f);
    EXPECT_LT(hero->Health.Current, full - 5.0f) << "drowning at the wheel";
}

// He walks up to the parked car with a key held and presses G as he lets it go, or still holding
// it: the walk to the door is called off only by a key still held.
TEST_F(PlayedFaultsSceneTest, OneTapOfGAsHeLetsGoOfTheWalkKeySeatsHim) {
    struct Case {
        const char* name;
        bool letGo;
    };
    const Case cases[] = {{"let go as G goes down", true}, {"still held", false}};
    auto* car = World::Current().FindObjectOfType<Game::Vehicle::DrivableCar>();
    ASSERT_NE(car, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Transform& t = car->GetTransform();
        Vector3 at = t.Position() - t.Right() * 3.0f;
        at.y = 0.0f;
        hero->GetTransform().SetPosition(at);
        hero->GetComponent<Rigidbody>()->SetPosition(at);
        ASSERT_TRUE(Until(2.0f, [&] { return interactions->LastDrivableVehicle.Get() == car; }));
        // Towards the car, long enough for the smoothed move input to reach full.
        Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
        Frames(30);
        const bool letGo = c.letGo;
        Keys([letGo](InputScript& s) {
            if (letGo) s.KeyUp(KeyCode::W);
            s.KeyDown(KeyCode::G).AtFrame(12).KeyUp(KeyCode::G);
        });
        const bool seated = Until(8.0f, [&] { return interactions->inVehicle; });
        Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
        EXPECT_EQ(seated, letGo);
        if (!seated) continue;
        ASSERT_TRUE(Until(6.0f, [&] { return interactions->IsPossibleGetOut(); }));
        Keys([](InputScript& s) { s.KeyDown(KeyCode::G).AtFrame(4).KeyUp(KeyCode::G); });
        ASSERT_TRUE(Until(4.0f, [&] { return !interactions->inVehicle; }));
        Seconds(1.0f);
    }
}

// The hero comes back from his death at the points of the city's hospital, police station and
// port: each on open ground, not inside a building, and from the hospital he walks off.
TEST_F(PlayedFaultsSceneTest, HeComesBackOnOpenGroundAndWalksOff) {
    const int32_t solid =
        LayerMask::GetMask({"SimpleStaticObject", "ComplexStaticObject", "Default"});
    for (const char* point : {"Hospital", "PoliceStation", "Port1", "Port2"}) {
        SCOPED_TRACE(point);
        const SceneObject* pad = Find(std::string("RespawnPoints/") + point);
        ASSERT_NE(pad, nullptr);
        const Vector3 at = pad->GetTransform().Position();
        const std::vector<Collider*> inside =
            Physics::OverlapCapsule(at + Vector3{0.0f, 0.6f, 0.0f}, at + Vector3{0.0f, 1.6f, 0.0f},
                                    0.35f, solid, QueryTriggerInteraction::Ignore);
        EXPECT_TRUE(inside.empty()) << "he would stand in " << inside.front()->Name();
    }

    hero->Die();
    ASSERT_TRUE(Until(12.0f, [&] { return !hero->IsDead() && hero->IsActiveAndEnabled(); }));
    Seconds(5.0f);
    const Vector3 back = hero->GetTransform().Position();
    Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
    Seconds(2.0f);
    Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
    const Vector3 walked = hero->GetTransform().Position() - back;
    EXPECT_GT(std::hypot(walked.x, walked.z), 3.0f)
        << "walked off from " << back.x << " " << back.z;
    EXPECT_GT(hero->GetTransform().Position().y, -0.05f) << "on the ground, not sunk into it";
}

// He rides the motorbike and the bicycle through a junction while its light stands red: the
// light's box that stops the city's cars is no wall, and it must not throw him off.
TEST_F(PlayedFaultsSceneTest, HeRidesATwoWheelerThroughARedLightAndStaysOn) {
    // A transformer car chases the hero wherever he is, and its robot would throw him off
    // whatever the light's box does.
    Game::Traffic::TrafficManager::Instance().SetTransformersMaxCount(0);
    struct Case {
        const char* name;
        Game::Vehicle::DrivableVehicle* ride;
    };
    const Case cases[] = {{"bicycle", Parked<Game::Vehicle::DrivableBike>()},
                          {"motorbike", Parked<Game::Vehicle::DrivableMotorcycle>()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.ride, nullptr);
        // The light nearest the port's street into town, its box across the lanes coming in.
        BoxCollider* stop = nullptr;
        const Vector3 from{0.0f, 0.0f, 0.0f};
        for (BoxCollider* box : World::Current().FindObjectsOfType<BoxCollider>(true)) {
            if (box->GetSceneObject().Name() != "StopBox" ||
                box->GetTransform().Root().GetSceneObject().Name() != "City")
                continue;
            if (!stop || Vec3::Distance(box->GetTransform().Position(), from) <
                             Vec3::Distance(stop->GetTransform().Position(), from))
                stop = box;
        }
        ASSERT_NE(stop, nullptr);
        const Vector3 box = stop->GetTransform().Position();
        const Vector3 size = stop->Size();
        const Vector3 across =
            size.x < size.z ? Vector3{1.0f, 0.0f, 0.0f} : Vector3{0.0f, 0.0f, 1.0f};
        Mount(*c.ride, {box.x - across.x * 10.0f, 0.3f, box.z - across.z * 10.0f}, across);

        // Off as the light turns red, through the box and on.
        ASSERT_TRUE(Until(40.0f, [&] { return !stop->GetSceneObject().ActiveInHierarchy(); }));
        ASSERT_TRUE(Until(40.0f, [&] { return stop->GetSceneObject().ActiveInHierarchy(); }));
        Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
        const Transform& t = c.ride->GetTransform();
        bool throughRed = false;
        const bool beyond = Until(8.0f, [&] {
            const float along = Vec3::Dot(t.Position() - box, across);
            if (std::fabs(along) < 1.0f && stop->GetSceneObject().ActiveInHierarchy())
                throughRed = true;
            return along > 6.0f || !interactions->inVehicle;
        });
        Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
        EXPECT_TRUE(beyond);
        EXPECT_TRUE(throughRed) << "the light turned before he reached it";
        EXPECT_TRUE(StillOn()) << "thrown off at the red light";
    }
}

// He rides the motorbike along the port road past the yard's gang boss a few steps off: coming
// into their sight throws no one off; only what he meets does.
TEST_F(PlayedFaultsSceneTest, HeRidesPastTheGangAndStaysOn) {
    Game::Vehicle::DrivableVehicle* ride = Parked<Game::Vehicle::DrivableMotorcycle>();
    ASSERT_NE(ride, nullptr);
    auto* boss = World::Current().FindObjectOfType<Game::Enemy::BossHumanoidController>();
    ASSERT_NE(boss, nullptr);
    const Transform& watcher = boss->GetTransform();
    const Vector3 yard = Content::Scenes::GangBossPosition();
    Mount(*ride, {yard.x - 40.0f, 0.3f, -2.0f}, {1.0f, 0.0f, 0.0f});
    ASSERT_GT(Vec3::Distance(ride->GetTransform().Position(), watcher.Position()),
              Content::Scenes::GangBossSight + 2.0f)
        << "out of his sight when he gets on";
    Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
    const Transform& t = ride->GetTransform();
    float nearest = 1e9f;
    const bool beyond = Until(8.0f, [&] {
        nearest = std::min(nearest, Vec3::Distance(t.Position(), watcher.Position()));
        return t.Position().x > yard.x + 15.0f || !interactions->inVehicle;
    });
    Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
    EXPECT_TRUE(beyond);
    EXPECT_LT(nearest, Content::Scenes::GangBossSight) << "within his sight";
    EXPECT_TRUE(StillOn()) << "thrown off by his sight";
}

// He walks off the river's bank, off the sea front and off the harbour's quay into the water:
// he swims with his head above it, the walk key carries him on through it, and back at the
// edge he climbs out.
TEST_F(PlayedFaultsSceneTest, HeSwimsOutIntoTheRiverTheSeaAndTheHarbourAndClimbsBackOut) {
    const Content::City::CityData city =
        Content::City::LoadCity(Content::DataFile(Content::City::CityFile));
    struct Case {
        const char* name;
        Vector3 edge;   // [Units: metres] a point of the water's edge at the ground
        Vector3 way;    // out into the water, across the ground
        float surface;  // [Units: metres] the water's height
    };
    // The yard's own basin, and in the city beside the bridge's avenue and west of the yard.
    const Case cases[] = {
        {"harbour",
         {Content::Scenes::HarbourQuayX, 0.0f, -36.0f},
         {-1.0f, 0.0f, 0.0f},
         Content::Scenes::HarbourSurface},
        {"river", {30.0f, 0.0f, city.river.min.y}, {0.0f, 0.0f, 1.0f}, Content::City::WaterSurface},
        {"sea", {-150.0f, 0.0f, city.seaFront}, {0.0f, 0.0f, -1.0f}, Content::City::WaterSurface}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 start = c.edge - c.way * 6.0f + Vector3{0.0f, 0.2f, 0.0f};
        const Quaternion facing = Quat::LookRotation(c.way, Vec3::Up);
        hero->GetTransform().SetPositionAndRotation(start, facing);
        hero->GetComponent<Rigidbody>()->SetPosition(start);
        hero->GetComponent<Rigidbody>()->SetRotation(facing);
        Seconds(0.5f);
        LookAlong(c.way);
        Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
        ASSERT_TRUE(Until(6.0f, [&] { return hero->IsSwiming; })) << "into the water";
        Seconds(2.0f);
        EXPECT_NEAR(hero->GetTransform().Position().y, c.surface + hero->SwimOffset, 0.3f)
            << "at the surface, not under it";
        const Vector3 from = hero->GetTransform().Position();
        Seconds(4.0f);
        const float swum = Vec3::Dot(hero->GetTransform().Position() - from, c.way);
        Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
        EXPECT_GT(swum, 5.0f) << "swum on, out into the water";
        EXPECT_TRUE(hero->IsSwiming);
        EXPECT_FLOAT_EQ(hero->Health.Current, hero->Health.Max);

        // Back to the edge, and up it onto the ground.
        LookAlong(-c.way);
        Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
        const auto* driver = hero->GetAnimationController();
        const bool out = Until(16.0f, [&] {
            return driver->AnimOnGround && hero->GetTransform().Position().y > -0.05f;
        });
        Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
        EXPECT_TRUE(out) << "still in the water at " << hero->GetTransform().Position().y;
        EXPECT_LT(Vec3::Dot(hero->GetTransform().Position() - c.edge, c.way), 0.0f)
            << "on the ground";
        EXPECT_FALSE(hero->IsSwiming);
        Seconds(1.0f);
    }
}

}  // namespace
