// The game scene set in the generated city, played headless as a player plays it: the hero
// starts at the port among the sectors near him, walks, climbs a building and flies across the
// city while the sectors he leaves are stashed, seen from afar by their far views, and those he
// reaches come on. Bad or missing city files set the game on the stand-in avenue, with a message
// naming the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "content/city/CityData.h"
#include "content/city/CityLayout.h"
#include "content/city/CityScene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/core/world/SectorManager.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/lights/TrafficLight.h"
#include "game/traffic/roads/RoadGraphText.h"
#include "support/CaseNames.h"
#include "tests/content/FlowFixture.h"

namespace {

using namespace Engine;
using namespace Content::City;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::AnimState;
using Game::Character::CharacterController::Player;

class CitySceneTest : public Testing::FlowTest {
protected:
    // Each sector root of the city, with whether it is switched on.
    std::vector<std::pair<int, bool>> SectorRoots() {
        std::vector<std::pair<int, bool>> out;
        SceneObject* city = Find("City");
        if (!city) return out;
        for (Transform* child : city->GetTransform().Children()) {
            const std::string& name = child->GetSceneObject().Name();
            if (name.rfind("Sector ", 0) != 0) continue;
            const int sector = std::stoi(name.substr(7));
            if (sector >= 0) out.push_back({sector, child->GetSceneObject().ActiveSelf()});
        }
        return out;
    }
    bool SectorShown(int sector) { return Shown("City/" + SectorRootName(sector)); }
    // Each sector of the city is drawn once: its own scenery near the viewer, else its far
    // view, never both and never neither.
    void ExpectEachSectorDrawnOnce() {
        int views = 0;
        for (auto [sector, shown] : SectorRoots()) {
            SceneObject* far = Find("City/FarCity/" + FarViewName(sector));
            if (!far) continue;
            ++views;
            EXPECT_NE(far->ActiveInHierarchy(), shown) << "sector " << sector;
        }
        EXPECT_GT(views, 50) << "the sectors with buildings have far views";
    }
    static void Jump() {
        InputScript s;
        s.AtFrame(0).KeyDown(KeyCode::Space).AtFrame(4).KeyUp(KeyCode::Space);
        InputSystem::Current()->Play(s);
    }
};

TEST_F(CitySceneTest, TheHeroStartsAtThePortWithOnlyTheSectorsAroundHimSwitchedOn) {
    Player* hero = PlayGame();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(Find("City"), nullptr);
    EXPECT_EQ(Find("Avenue"), nullptr) << "no stand-in beside the city";
    const CityData city = LoadCity(Content::DataFile(CityFile));
    const Vector3 at = hero->GetTransform().Position();
    EXPECT_NEAR(at.x, city.HeroStart().at.x, 0.5f);
    EXPECT_NEAR(at.z, city.HeroStart().at.z, 0.5f);
    EXPECT_LT(at.z, -10.0f) << "between the port road and the quay";

    SectorManager& grid = SectorManager::Instance();
    EXPECT_EQ(grid.SectorLineCount, city.sectors.lines);
    const std::vector<int> active = grid.GetAllActiveSectors();
    int on = 0, off = 0;
    for (auto [sector, shown] : SectorRoots()) {
        const bool near = std::find(active.begin(), active.end(), sector) != active.end();
        EXPECT_EQ(shown, near) << "sector " << sector;
        (shown ? on : off) += 1;
    }
    EXPECT_TRUE(SectorShown(grid.GetSector(at)));
    // The spawn points stand in their sectors as marks facing their headings.
    SceneObject* start =
        Find("City/" + SectorRootName(grid.GetSector(city.HeroStart().at)) + "/Spawn hero");
    ASSERT_NE(start, nullptr);
    EXPECT_LT(Vec3::Distance(start->GetTransform().Position(), city.HeroStart().at), 0.01f);
    EXPECT_NEAR(start->GetTransform().EulerAngles().y, city.HeroStart().heading, 0.1f);
    EXPECT_GE(on, 4);
    EXPECT_GT(off, 5 * on) << "most of the city is stashed";
    ExpectEachSectorDrawnOnce();
}

TEST_F(CitySceneTest, TheHeroWalksClimbsABuildingAndFliesAcrossTheCityWhileTheSectorsSwitch) {
    Player* hero = PlayGame();
    ASSERT_NE(hero, nullptr);
    auto* driver = hero->GetComponent<AnimationController>();
    auto* body = hero->GetComponent<Rigidbody>();
    SectorManager& grid = SectorManager::Instance();
    int switches = 0, activated = 0;
    grid.AddOnActivateListener(SectorStatusChange([&](const std::vector<int>& sectors) {
        ++switches;
        activated += static_cast<int>(sectors.size());
    }));
    auto at = [&] { return hero->GetTransform().Position(); };

    // A walk along the quay.
    Seconds(0.5f);
    const Vector3 start = at();
    Keys([](InputScript& s) { s.KeyDown(KeyCode::LeftControl).KeyDown(KeyCode::W); });
    Seconds(2.0f);
    Keys([](InputScript& s) { s.KeyUp(KeyCode::LeftControl).KeyUp(KeyCode::W); });
    Seconds(0.5f);
    EXPECT_GT(Vec3::Distance(at(), start), 2.0f) << "walked";

    // Up the south wall of a building of a few floors near the port.
    const CityData city = LoadCity(Content::DataFile(CityFile));
    const Building* pick = nullptr;
    for (const Building& b : city.buildings)
        if (b.floors >= 6 && b.floors <= 10 && b.size.x > 10.0f &&
            (!pick || glm::length(b.at) < glm::length(pick->at)))
            pick = &b;
    ASSERT_NE(pick, nullptr);
    const Vector3 foot{pick->at.x, KerbHeight, pick->at.y - 0.5f * pick->size.y - 1.2f};
    const Quaternion north = Quat::Euler(0.0f, 0.0f, 0.0f);
    hero->GetTransform().SetPositionAndRotation(foot, north);
    body->SetPosition(foot);
    body->SetRotation(north);
    const int towerSector = grid.GetSector(foot);
    ASSERT_TRUE(Until(6.0f, [&] { return SectorShown(towerSector); })) << "its sector came on";
    Seconds(0.5f);
    Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
    Jump();
    ASSERT_TRUE(Until(3.0f, [&] { return driver->CurAnimState() == AnimState::WallClimb; }))
        << "onto the wall";
    const float roof = KerbHeight + pick->height;
    ASSERT_TRUE(Until(0.6f * pick->height + 6.0f,
                      [&] { return driver->AnimOnGround && at().y > roof - 0.5f; }))
        << "over the top, at " << at().y << " of " << roof;
    Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
    Seconds(1.0f);
    EXPECT_NEAR(at().y, roof, 0.2f) << "standing on the roof";

    // Off the roof into a flight north at full speed.
    const int before = switches;
    const int roofSector = grid.GetSector(at());
    Jump();
    Frames(6);
    InputScript fly;
    fly.AtFrame(0).KeyDown(KeyCode::F).AtFrame(10).KeyUp(KeyCode::F);
    InputSystem::Current()->Play(fly);
    ASSERT_TRUE(Until(2.0f, [&] { return driver->IsSuperFlying; })) << "flying";
    // Up over the roofs with the look held up, then on nearly level.
    const Camera* camera = CameraManager::Instance()->ViewCamera.Get();
    ASSERT_NE(camera, nullptr);
    auto look = [&](float pitch) {
        const float now = camera->GetTransform().Forward().y;
        const float stick = now < pitch - 0.05f ? -0.5f : now > pitch + 0.05f ? 0.5f : 0.0f;
        Keys([stick](InputScript& s) { s.GamepadAxis(3, stick); });
        return stick == 0.0f;
    };
    Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
    ASSERT_TRUE(Until(15.0f,
                      [&] {
                          look(0.6f);
                          return at().y > 70.0f;
                      }))
        << "up over the roofs, at " << at().y;
    // A sprint as long as the stamina lasts, then on at the flight's own speed.
    Keys([](InputScript& s) { s.KeyDown(KeyCode::LeftShift); });
    Until(7.0f, [&] {
        look(0.05f);
        return false;
    });
    Keys([](InputScript& s) { s.KeyUp(KeyCode::LeftShift); });
    Until(10.0f, [&] {
        look(0.05f);
        return false;
    });
    EXPECT_GT(hero->Health.Current, 50.0f) << "no harm from the flight";
    Keys([](InputScript& s) { s.KeyUp(KeyCode::W).KeyUp(KeyCode::LeftShift); });
    Seconds(3.0f);
    const int farSector = grid.GetSector(at());
    const Vector3 flown = at() - foot;
    EXPECT_GT(std::hypot(flown.x, flown.z), 300.0f)
        << "across the city, at " << at().x << " " << at().y << " " << at().z;
    EXPECT_GE(switches - before, 2) << "sectors switched on the way";
    EXPECT_GT(activated, 6);
    EXPECT_TRUE(SectorShown(farSector)) << "where he is";
    EXPECT_FALSE(SectorShown(roofSector)) << "stashed behind him";
    ExpectEachSectorDrawnOnce();
}

// The traffic reads the city's graphs, the yard's streets among them, and a lit crossing near
// the port gives its ways along z and along x their turns, the red holding cars at a stopping box
// on the cars' side short of the zebra; the walkers over a street have green while its cars have
// red, and their crossing is closed to them otherwise.
TEST_F(CitySceneTest, TheTrafficDrivesTheCitysGraphsAndEachCrossingLetsOneWayGoAtATime) {
    using Game::Traffic::TrafficLight;
    using Colour = TrafficLight::TrafficLightColor;
    Player* hero = PlayGame();
    ASSERT_NE(hero, nullptr);
    auto& traffic = Game::Traffic::TrafficManager::Instance();
    ASSERT_TRUE(Until(11.0f, [&] { return traffic.Awaked(); }));
    const auto cars =
        Game::Traffic::RoadGraphText::ReadFile(Content::DataFile(CityVehicleGraphFile));
    ASSERT_TRUE(cars.Ok()) << cars.Error;
    EXPECT_EQ(traffic.RoadPoints().size(), cars.Graph.Points.size());
    const Game::Traffic::RoadPoint* pavement =
        traffic.FindClosestPedestrianPoint(hero->GetTransform().Position());
    ASSERT_NE(pavement, nullptr) << "the yard's pavement is in the walkers' graph";
    EXPECT_LT(Vec3::Distance(pavement->Point, hero->GetTransform().Position()), 40.0f);

    // The avenues' crossing north of the yard: three ways in (none from the sea).
    const Vector3 crossing{0.0f, 0.0f, 0.0f};
    std::vector<TrafficLight*> alongZ, alongX, walkers;
    for (TrafficLight* light : Find("City")->GetComponentsInChildren<TrafficLight>()) {
        const Vector3 d = light->GetTransform().Position() - crossing;
        if (std::hypot(d.x, d.z) > 20.0f) continue;
        if (light->GetSceneObject().Name() == "WalkerLight")
            walkers.push_back(light);
        else
            (light->RedFirst ? alongZ : alongX).push_back(light);
    }
    ASSERT_EQ(alongZ.size(), 1u);
    ASSERT_EQ(alongX.size(), 2u);
    ASSERT_EQ(walkers.size(), 3u) << "one over each way's street";
    auto closedBy = [](TrafficLight* light) -> SceneObject* {
        for (Transform* child : light->GetTransform().Children())
            if (child->GetSceneObject().Name() == "CrossingClosed") return &child->GetSceneObject();
        return nullptr;
    };
    auto stopBoxes = [](TrafficLight* light) {
        std::vector<SceneObject*> out;
        for (Transform* child : light->GetTransform().Children())
            if (child->GetSceneObject().Name() == "StopBox")
                out.push_back(&child->GetSceneObject());
        return out;
    };
    int turns = 0;
    Colour last = alongZ[0]->CurrentColor();
    for (int step = 0; step < 50 * 50; ++step) {
        Frames(1);
        const Colour z = alongZ[0]->CurrentColor();
        for (TrafficLight* x : alongX) {
            if (z == Colour::Yellow)
                ASSERT_EQ(x->CurrentColor(), Colour::Yellow) << "yellow together";
            else
                ASSERT_NE(x->CurrentColor(), z) << "never both red or both green";
        }
        for (TrafficLight* light : {alongZ[0], alongX[0], alongX[1]})
            for (SceneObject* box : stopBoxes(light))
                ASSERT_EQ(box->ActiveInHierarchy(), light->CurrentColor() == Colour::Red);
        // A walkers' light over a street along x is paired with the cars along x.
        for (TrafficLight* w : walkers) {
            const Colour cars = (w->RedFirst ? alongX[0] : alongZ[0])->CurrentColor();
            const Colour wanted = cars == Colour::Yellow ? Colour::Yellow
                                  : cars == Colour::Red  ? Colour::Green
                                                         : Colour::Red;
            ASSERT_EQ(w->CurrentColor(), wanted);
            SceneObject* zone = closedBy(w);
            ASSERT_NE(zone, nullptr);
            ASSERT_EQ(zone->ActiveInHierarchy(), wanted != Colour::Green) << "closed but on green";
        }
        turns += z != last;
        last = z;
    }
    EXPECT_GE(turns, 3) << "red, yellow, green and back in 50 s";
    // The way in from the north stops on its cars' side: west of the centre line, north of the
    // zebra.
    const std::vector<SceneObject*> boxes = stopBoxes(alongZ[0]);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Layer(), LayerMask::NameToLayer(TrafficLight::TrafficObstaclesLayerName));
    const Vector3 stop = boxes[0]->GetTransform().Position();
    EXPECT_LT(stop.x, 0.0f);
    EXPECT_GT(stop.z, 11.5f);
    EXPECT_LT(stop.z, 14.0f);
}

// ---------------------------------------------------------------------------------------------
// Bad or missing files

struct SpoiltCity {
    const char* name;
    const char* file;
    // Empty: the file is removed.
    const char* text;
};

class CityFallbackTest : public Testing::FlowTest,
                         public ::testing::WithParamInterface<SpoiltCity> {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        saved = Content::ContentDir();
        copy = std::filesystem::temp_directory_path() /
               ("overcity-city-" + Testing::CaseName(GetParam().name));
        std::filesystem::remove_all(copy);
        std::filesystem::copy(saved, copy, std::filesystem::copy_options::recursive);
        Content::SetContentDir(copy.string());
    }
    void TearDown() override {
        Content::SetContentDir(saved);
        std::filesystem::remove_all(copy);
        FlowTest::TearDown();
    }
    std::string saved;
    std::filesystem::path copy;
};

TEST_P(CityFallbackTest, TheGameFallsBackToTheStandInAvenueAndNamesTheFile) {
    const std::string path = Content::DataFile(GetParam().file);
    if (*GetParam().text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << GetParam().text;
    } else {
        std::filesystem::remove(path);
    }
    Player* hero = PlayGame();
    EXPECT_NE(hero, nullptr) << "the game goes on";
    EXPECT_EQ(Find("City"), nullptr);
    EXPECT_NE(Find("Avenue"), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error, path), 1) << "the message names " << path;
    EXPECT_GE(log.Count("stand-in avenue"), 1);
    // Once the traffic has started, nothing of the city's is looked for off the avenue's grid.
    Seconds(15.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Out of sector net"), 0);
    // The gang's robot stands on the avenue's ground at its spot, not falling through.
    SceneObject* robot = Find("GangRobot(Clone)");
    ASSERT_NE(robot, nullptr);
    EXPECT_NEAR(robot->GetTransform().Position().y, 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CityFallbackTest,
    ::testing::Values(SpoiltCity{"missing city", CityFile, ""},
                      SpoiltCity{"city not json", CityFile, "{\"format\": \"city\", "},
                      SpoiltCity{"city with a bad field", CityFile,
                                 "{\"format\": \"city\", \"version\": 1, \"seed\": -1}"},
                      SpoiltCity{"missing mesh", CityNavMeshFile, ""},
                      SpoiltCity{"mesh not a mesh", CityNavMeshFile, "not a navigation mesh"},
                      SpoiltCity{"missing car graph", CityVehicleGraphFile, ""},
                      SpoiltCity{"walkers graph not json", CityPedestrianGraphFile, "[{\"Point\""},
                      SpoiltCity{"empty walkers graph", CityPedestrianGraphFile, "[]"}),
    [](const auto& info) { return Testing::CaseName(info.param.name); });

}  // namespace
