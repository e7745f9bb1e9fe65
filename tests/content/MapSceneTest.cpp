// The map in the game scene as a player meets it: the mini map in the HUD's corner around the
// hero, the full map behind the M key where a tap sets and takes away his own mark, the map
// following the car he drives, and the route to his mark on both maps.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/traffic/MiniMap.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/gps/GPSManager.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleSpecific.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::GPS::GPSManager;
using Game::Traffic::TrafficManager;
using Game::Vehicle::DrivableVehicle;

constexpr const char* Corner = "UI/Canvas/Game/MiniMap";
constexpr const char* FullMap = "MapCanvas/FullMap";
constexpr const char* FullView = "MapCanvas/FullMap/MapView";

bool Blue(Testing::Pixel p) {
    return p.b > p.r + 50 && p.b > 110;
}
bool Cyan(Testing::Pixel p) {
    return p.b > 180 && p.g > 150 && p.r < 130;
}

class MapSceneTest : public Testing::PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        hero = PlayGame(false);
        ASSERT_NE(hero, nullptr);
        map = MiniMap::Instance();
        ASSERT_NE(map, nullptr);
        camera = map->MiniMapCamera.Get();
        ASSERT_NE(camera, nullptr);
    }
    // Where a world point shows on the full map's picture.
    Vector2 OnFullMap(const Vector3& world) const {
        const Vector2 centre = RectPoint(FullView);
        const Vector2 corner = RectPoint(FullView, 1.0f, 1.0f);
        const float perMetre = 2.0f * (corner.x - centre.x) / (2.0f * camera->OrthographicSize);
        const Vector3 view = camera->GetTransform().Position();
        return centre + Vector2{world.x - view.x, world.z - view.z} * perMetre;
    }
    bool Seat(DrivableVehicle& car) {
        const Transform& t = car.GetTransform();
        Vector3 at = t.Position() - t.Right() * (0.5f * car.VehicleSpecificPrefab->MaxWidth + 1.0f);
        at.y = 0.0f;
        hero->GetTransform().SetPosition(at);
        if (auto* body = hero->GetComponent<Rigidbody>()) body->SetVelocity(Vector3{0.0f});
        Frames(5);
        auto* interactions = PlayerInteractionsManager::Instance();
        interactions->LastDrivableVehicle = &car;
        interactions->GetIntoVehicle();
        return Until(10.0f,
                     [&] { return interactions->inVehicle && interactions->IsPossibleGetOut(); });
    }

    Game::Character::CharacterController::Player* hero = nullptr;
    MiniMap* map = nullptr;
    Camera* camera = nullptr;
};

TEST_F(MapSceneTest, TheMiniMapShowsTheHerosCornerOfTheCityAndTheFullMapTakesHisMark) {
    EXPECT_EQ(map->Target.Get(), &hero->GetSceneObject());
    Frames(5);
    Shoot("mini-map.png");
    Expect("the hero's arrow in the middle", RectPoint(Corner), Testing::Amber);
    Expect("the sea south of the port", RectPoint(Corner, 0.5f, 0.03f), Blue);

    Press(KeyCode::M);
    ASSERT_TRUE(Shown(FullMap));
    EXPECT_FALSE(Shown(Corner));
    EXPECT_FLOAT_EQ(camera->OrthographicSize, map->FullMapOrthographicSize);
    SceneObject* mark = map->UserMark.Get();
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->ActiveSelf());

    // The wheel zooms in and out by a tenth of the full map a notch.
    Keys([](InputScript& s) { s.Scroll({0.0f, 1.0f}); });
    Frames(3);
    EXPECT_FLOAT_EQ(camera->OrthographicSize, map->FullMapOrthographicSize - 50.0f);
    Keys([](InputScript& s) { s.Scroll({0.0f, -1.0f}); });
    Frames(3);
    EXPECT_FLOAT_EQ(camera->OrthographicSize, map->FullMapOrthographicSize);

    // Before the traffic starts a tap is taken where it falls.
    ASSERT_FALSE(TrafficManager::Instance().Awaked());
    const Vector3 view = camera->GetTransform().Position();
    const Vector2 tap = RectPoint(FullView, 0.75f, 0.5f);
    Tap(tap);
    ASSERT_TRUE(mark->ActiveSelf());
    EXPECT_NEAR(mark->GetTransform().Position().x, view.x + 0.5f * camera->OrthographicSize, 3.0f);
    EXPECT_NEAR(mark->GetTransform().Position().z, view.z, 3.0f);
    Frames(2);
    Shoot("full-map.png");
    Expect("the mark where the tap fell", OnFullMap(mark->GetTransform().Position()), Cyan);
    Expect("the hero's mark", OnFullMap(hero->GetTransform().Position()), Testing::Amber);

    Tap(tap + Vector2{10.0f, 0.0f});
    EXPECT_FALSE(mark->ActiveSelf()) << "a second tap near the mark takes it away";

    Press(KeyCode::M);
    EXPECT_FALSE(Shown(FullMap));
    EXPECT_TRUE(Shown(Corner));
    EXPECT_FLOAT_EQ(camera->OrthographicSize, map->MiniMapOrthographicSize);
}

TEST_F(MapSceneTest, TheMapFollowsTheCarAndShowsTheRouteToTheMarkOnBothMaps) {
    ASSERT_TRUE(Until(TrafficManager::StartDelay + 2.0f,
                      [] { return TrafficManager::Instance().Awaked(); }));
    auto* car = World::Current().FindObjectOfType<Game::Vehicle::DrivableCar>();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(Seat(*car));
    EXPECT_EQ(map->Target.Get(), &car->GetSceneObject());

    // A mark on the east street of the block, snapped to the road; its route shows while he
    // drives.
    Press(KeyCode::M);
    ASSERT_TRUE(Shown(FullMap));
    Tap(OnFullMap({41.0f, 0.0f, -30.0f}));
    SceneObject* mark = map->UserMark.Get();
    ASSERT_TRUE(mark->ActiveSelf());
    GPSManager* gps = GPSManager::Instance();
    ASSERT_NE(gps, nullptr);
    ASSERT_TRUE(Until(2.0f, [&] { return gps->userMarkLine.PathArray.has_value(); }));
    // Zoomed in for a closer look.
    camera->OrthographicSize = map->MinOrthographicSize;
    Frames(3);
    Shoot("full-map-route.png");
    const std::vector<Vector3> route = *gps->userMarkLine.PathArray;
    ASSERT_GE(route.size(), 2u);
    int cyan = 0, seen = 0;
    for (size_t i = 1; i < route.size(); ++i) {
        const Vector2 at = OnFullMap(0.5f * (route[i - 1] + route[i]));
        if (glm::distance(at, OnFullMap(mark->GetTransform().Position())) < 20.0f) continue;
        ++seen;
        if (Cyan(At(at))) ++cyan;
    }
    EXPECT_GE(cyan, std::max(1, seen / 2)) << "the route's colour along the line";

    Press(KeyCode::M);
    Frames(3);
    Shoot("mini-map-route.png");
    Expect("the route beside the car", RectPoint(Corner, 0.5f, 0.5f), Testing::Amber);
    Expect("the car's arrow in the middle", RectPoint(Corner), Testing::Amber);

    auto* interactions = PlayerInteractionsManager::Instance();
    ASSERT_TRUE(Until(5.0f, [&] { return interactions->IsPossibleGetOut(); }));
    interactions->GetOutFromVehicle(false);
    ASSERT_TRUE(Until(5.0f, [&] { return !interactions->inVehicle; }));
    EXPECT_EQ(map->Target.Get(), &hero->GetSceneObject()) << "back to the hero on foot";
}

}  // namespace
