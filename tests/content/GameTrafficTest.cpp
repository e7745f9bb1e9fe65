// The game scene's traffic: the checked-in graphs are the bake of the authored nodes, byte for
// byte; the scene loads them and its crossing's lights stop the cars on red.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "content/Content.h"
#include "content/scenes/GameTraffic.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/json/Json.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/lights/TrafficLight.h"
#include "game/traffic/roads/RoadGraphText.h"
#include "tests/content/FlowFixture.h"

namespace {

using Game::Traffic::RoadGraphText;
using Game::Traffic::RoadPoint;
using Game::Traffic::TrafficLight;
using Game::Traffic::TrafficManager;

TEST(StandInGraphsTest, TheCheckedInGraphsAreTheBakeOfTheAuthoredNodesAndReadBackToTheSameText) {
    Engine::LogCapture log;
    Engine::World world;
    // Both passes of the loop bake from this one root, so the two graphs come from the same
    // authored nodes and differ only by the flag.
    Engine::SceneObject* root = Engine::SceneObject::Create("Roads");
    Content::Scenes::BuildStandInRoadNodes(root->GetTransform());
    for (bool vehicles : {true, false}) {
        const std::string name =
            vehicles ? Content::Scenes::VehicleGraphFile : Content::Scenes::PedestrianGraphFile;
        const std::string baked = Content::Scenes::BakeStandInGraph(root->GetTransform(), vehicles);
        // After a change of the nodes: OVERCITY_BAKE_ROADS_TO=content/data writes the bake there.
        if (const char* to = std::getenv("OVERCITY_BAKE_ROADS_TO"))
            std::ofstream(std::string(to) + "/" + name, std::ios::binary) << baked;
        // The stream above is a temporary that closes at the end of its statement, so if the
        // variable names the directory DataFile reads from, this comparison already sees the new
        // bake.
        EXPECT_EQ(Engine::Json::ReadTextFile(Content::DataFile(name)), baked)
            << name << " is not the bake of the authored nodes";
        // Reads the fresh bake, not the file on disk, so the round trip is checked even when the
        // comparison above has failed.
        RoadGraphText::ReadResult read = RoadGraphText::Read(baked, name);
        ASSERT_TRUE(read.Ok()) << read.Error;
        EXPECT_EQ(RoadGraphText::Write(read.Graph.Points), baked) << name;
        // An empty bake would match an empty file and survive the round trip; asking for at least
        // six points rules that out.
        EXPECT_GT(read.Graph.Points.size(), 5u) << name;
    }
}

class GameTrafficTest : public Testing::FlowTest {};

TEST_F(GameTrafficTest, TheGameLoadsBothGraphsAndTheCrossingStopsCarsOnRed) {
    PlayGame();
    TrafficManager& traffic = TrafficManager::Instance();
    // The point lists and searches below need the manager awake, so the test ends here if that
    // takes over two seconds beyond its start delay.
    ASSERT_TRUE(Until(TrafficManager::StartDelay + 2.0f, [&] { return traffic.Awaked(); }));
    EXPECT_FALSE(log.Contains("Missing SerializedMap"));
    ASSERT_FALSE(traffic.RoadPoints().empty());
    ASSERT_FALSE(traffic.SidewalkPoints().empty());
    // The west street's points, on its axis with two lanes a way; walkers on the pavement.
    const RoadPoint* road = traffic.FindClosestRoadPointFullSearch({-30.0f, 0.0f, -36.0f});
    ASSERT_NE(road, nullptr);
    // The query lies 1.5 off in x and 1 off in z, about 1.8 m away, so the search must return the
    // stored point and not the position asked for.
    EXPECT_EQ(road->Point, Engine::Vector3(-31.5f, 0.0f, -35.0f));
    EXPECT_EQ(road->LineCount, 2);
    EXPECT_EQ(road->SpeedLimit, 40.0f);
    const RoadPoint* walk = traffic.FindClosestPedestrianPoint({-16.0f, 0.0f, -30.0f});
    ASSERT_NE(walk, nullptr);
    // Only x is pinned, which places the point on the pavement's line but leaves its place along
    // the street open.
    EXPECT_EQ(walk->Point.x, -17.0f);

    Engine::SceneObject* cars = Find("Traffic Lights/CarsNorth");
    Engine::SceneObject* walkers = Find("Traffic Lights/WalkersKerb");
    ASSERT_NE(cars, nullptr);
    ASSERT_NE(walkers, nullptr);
    auto* carLight = cars->GetComponent<TrafficLight>();
    auto* walkLight = walkers->GetComponent<TrafficLight>();
    Engine::SceneObject* stop = nullptr;
    for (Engine::Transform* child : cars->GetTransform().Children())
        if (child->GetSceneObject().Name() == "StopBox") stop = &child->GetSceneObject();
    ASSERT_NE(stop, nullptr);
    Engine::SceneObject* closed = Find("Traffic Lights/WalkersKerb/CrossingClosed");
    ASSERT_NE(closed, nullptr);
    bool sawRed = false, sawGreen = false;
    // Samples the lights once a simulated second, for at most 60 samples, and stops early once red
    // and green have both been seen.
    for (int i = 0; i < 60 && !(sawRed && sawGreen); ++i) {
        Seconds(1.0f);
        const auto color = carLight->CurrentColor();
        sawRed |= color == TrafficLight::TrafficLightColor::Red;
        sawGreen |= color == TrafficLight::TrafficLightColor::Green;
        // Checked in both directions: the box must also be inactive on yellow, not just on green.
        EXPECT_EQ(stop->ActiveSelf(), color == TrafficLight::TrafficLightColor::Red);
        // Yellow makes no claim on the walkers; with the cars on red, walkers on green or yellow
        // both pass.
        if (color != TrafficLight::TrafficLightColor::Yellow) {
            EXPECT_NE(walkLight->CurrentColor(), color);
        }
        EXPECT_EQ(closed->ActiveSelf(),
                  walkLight->CurrentColor() != TrafficLight::TrafficLightColor::Green)
            << "the walkers' crossing is open on their green only";
    }
    EXPECT_TRUE(sawRed && sawGreen);
}

}  // namespace
