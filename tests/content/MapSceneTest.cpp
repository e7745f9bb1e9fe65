// The map in the game scene as a player meets it: the mini map in the HUD's corner around the
// hero, the full map behind the M key where a tap sets and takes away his own mark, the map
// following the car he drives, and the route to his mark on both maps; and the developers'
// snapshot of the city for the map's picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/traffic/MiniMap.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/gps/GPSManager.h"
#include "game/traffic/map/SnapShotForMiniMap.h"
#include "game/traffic/map/WorldSpaceForMiniMap.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleSpecific.h"
#include "tests/content/PictureFixture.h"
#include "tests/support/Restore.h"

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

// The developers' snapshot: the city drawn from straight above, without fog, into a picture file
// of the data folder named by the scene, the size and the time, which the map then shows; the
// game build takes none, and no snapshot camera is left behind.
TEST_F(MapSceneTest, TheDevelopersSnapshotDrawsTheCityFromAboveIntoTheMapsPicture) {
    auto build = Testing::Restoring(Debug::IsDebugBuild, Debug::SetDebugBuild);
    const std::filesystem::path folder = SnapShotForMiniMap::SnapshotFolder();
    std::filesystem::remove_all(folder);
    auto pictures = [&] {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            names.push_back(entry.path().filename().string());
        return names;
    };
    const TexturePtr painted = map->MapTexture;
    Debug::SetDebugBuild(false);
    SnapShotForMiniMap::CreateNewMinimapSnapshot(64);
    EXPECT_TRUE(pictures().empty()) << "the game build takes no snapshot";
    EXPECT_EQ(map->MapTexture, painted);

    Debug::SetDebugBuild(true);
    SnapShotForMiniMap::CreateNewMinimapSnapshot(64);
    const std::vector<std::string> names = pictures();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(
        names[0], std::regex(R"(MapSnapshot_Game_64x64_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png)")))
        << names[0];
    ASSERT_NE(map->MapTexture, painted);
    EXPECT_EQ(map->MapTexture->Width(), 64);
    EXPECT_EQ(map->MapTexture->Height(), 64);
    EXPECT_EQ(map->MapPlane()->SharedMaterial()->MainTexture(), map->MapTexture);
    // The city itself: streets, roofs, parks and water, not one colour.
    const auto* picture = dynamic_cast<const Texture2D*>(map->MapTexture.get());
    ASSERT_NE(picture, nullptr);
    std::set<int> colours;
    for (int y = 0; y < 64; y += 4)
        for (int x = 0; x < 64; x += 4) {
            const Color c = picture->GetPixel(x, y);
            colours.insert(static_cast<int>(c.r * 8) * 64 + static_cast<int>(c.g * 8) * 8 +
                           static_cast<int>(c.b * 8));
        }
    EXPECT_GE(colours.size(), 4u);
    for (const auto* tool : World::Current().FindObjectsOfType<SnapShotForMiniMap>(true))
        EXPECT_TRUE(tool->GetSceneObject().IsTemplatePrototype()) << "the camera is gone";
    Frames(3);
    Shoot("snapshot-mini-map.png");
}

// Without the map's world rectangle there is nothing to draw.
TEST_F(MapSceneTest, ASnapshotWithoutTheMapsWorldRectangleIsRefused) {
    DestroyImmediate(&map->WorldSpace->GetSceneObject());
    try {
        SnapShotForMiniMap::CreateNewMinimapSnapshot(64);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Not find world space!");
    }
}

}  // namespace
