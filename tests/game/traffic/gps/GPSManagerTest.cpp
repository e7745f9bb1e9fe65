/*
 * Checks when the GPS manager computes a route and shows a line, and what the two kinds of line
 * renderer do with the route. The manager runs in a stepped world with a player, a generated city
 * graph and recording renderers in place of drawn lines, so the number of calls tells how often a
 * route was computed. Targets, driving state, graph and player position are changed one at a time,
 * with enough frames between them for a periodic check to pass. The renderers are tested on their
 * own at the end.
 */
#include "game/traffic/gps/GPSManager.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/core/world/SectorManager.h"
#include "game/traffic/gps/AdvancedGPSRenderer.h"
#include "support/WorldFixture.h"
#include "tests/game/traffic/gps/CityGraph.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Game::GPS::GPSManager;

// Records what a line was given to draw.
class RecordingRenderer : public Engine::Component, public Game::GPS::IGPSRenderer {
public:
    int Calls = 0;
    std::optional<std::vector<Vector3>> Last;
    // The route is copied because the pointer is the caller's and tests read it later. A null
    // pointer is kept as an empty optional, distinct from a route without positions.
    void SetPositions(const std::vector<Vector3>* positions) override {
        ++Calls;
        Last = positions ? std::optional(*positions) : std::nullopt;
    }
};

class GPSManagerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        SceneObject::Create("Sectors")->AddComponent<SectorManager>();
        SceneObject* body = SceneObject::Create("Hero");
        // The body is never switched on here, so the player component serves as a reference and
        // tests move its transform directly.
        body->SetActive(false);
        hero = &body->GetTransform();
        auto* player = body->AddComponent<Game::Character::CharacterController::Player>();
        auto* players = SceneObject::Create("Players")
                            ->AddComponent<Game::Character::CharacterController::PlayerManager>();
        players->Player = player;
        SceneObject* o = SceneObject::Create("GPS");
        // The manager stays off until both lines have their renderer objects and flags, and is
        // switched on once they are complete.
        o->SetActive(false);
        gps = o->AddComponent<GPSManager>();
        quest = Line(gps->qwestLine, "QuestLine", true);
        mark = Line(gps->userMarkLine, "MarkLine", false);
        o->SetActive(true);
        // Eight by eight junctions 60 m apart span -210 to 210 on both axes, apart from up to 4 m
        // of jitter. With a missing share of 0 no street is left out, so the targets at 150 can be
        // reached.
        graph = Testing::CityGraph(8, 60.0f, 5, 0.0f);
    }
    RecordingRenderer* Line(Game::GPS::GPSLine& line, const char* name, bool isQwest) {
        SceneObject* r = SceneObject::Create(name);
        line.RendererObject = r;
        line.isQwestLine = isQwest;
        return r->AddComponent<RecordingRenderer>();
    }
    bool Shown(const RecordingRenderer* r) const { return r->GetSceneObject().ActiveSelf(); }
    void Drive(bool inVehicle) { gps->EnableGPS(inVehicle); }
    // Converts to frames at 60 per second, rounded to the nearest: 0.55 s is 33 frames, just over
    // the half second between checks.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    Engine::Transform* hero = nullptr;
    GPSManager* gps = nullptr;
    RecordingRenderer* quest = nullptr;
    RecordingRenderer* mark = nullptr;
    Game::Traffic::RoadGraph graph;
};

TEST_F(GPSManagerTest, ATargetSetOnFootStaysHiddenAndIsDrawnWithinHalfASecondOfDriving) {
    gps->Init(graph.Points);
    EXPECT_FALSE(gps->Enabled());
    gps->SetQwestPointPosition({150, 0, 150});
    EXPECT_FALSE(Shown(quest)) << "never shown while the GPS is off";
    Seconds(2.0f);
    // Two seconds cover several checks, so this shows that none of them computes a route while the
    // GPS is off.
    EXPECT_EQ(quest->Calls, 0);
    Drive(true);
    EXPECT_TRUE(Shown(quest));
    EXPECT_FALSE(Shown(mark)) << "a line without a target stays hidden";
    Seconds(0.55f);
    ASSERT_EQ(quest->Calls, 1);
    ASSERT_TRUE(quest->Last);
    EXPECT_GE(quest->Last->size(), 3u);
    // The polyline runs from the target's end to the player's.
    EXPECT_LT(glm::distance(quest->Last->front(), Vector3(150, 0, 150)), 40.0f);
    EXPECT_LT(glm::distance(quest->Last->back(), hero->Position()), 40.0f);
    Drive(false);
    EXPECT_FALSE(Shown(quest));
}

TEST_F(GPSManagerTest, ADrawnLineIsRecomputedOnlyAfterFiveMetresAndTheSameTargetChangesNothing) {
    gps->Init(graph.Points);
    Drive(true);
    gps->SetQwestPointPosition({150, 0, 150});
    Seconds(0.6f);
    ASSERT_EQ(quest->Calls, 1);
    // The quest hub sets its target every frame: the same target is no new route.
    for (int i = 0; i < 60; ++i) {
        gps->SetQwestPointPosition({150, 0, 150});
        Frames(1);
    }
    EXPECT_EQ(quest->Calls, 1);
    // Just under the threshold: two seconds of checks must leave the drawn route as it is.
    hero->SetPosition({4.9f, 0, 0});
    Seconds(2.0f);
    EXPECT_EQ(quest->Calls, 1);
    // Movement is measured from where the route was last computed, the origin, and not from the
    // last check. This step is a mere 0.1 m, yet the total reaches 5.0, and exactly five metres
    // already counts.
    hero->SetPosition({5.0f, 0, 0});
    Seconds(0.6f);
    EXPECT_EQ(quest->Calls, 2);
    // A new target is drawn at the next check wherever the player is.
    gps->SetQwestPointPosition({-150, 0, 150});
    // The player has not moved since the second drawing, so the new target alone causes the third.
    Seconds(0.6f);
    EXPECT_EQ(quest->Calls, 3);
}

TEST_F(GPSManagerTest, BothLinesMoveTogetherAndDeletingOneLeavesTheOther) {
    gps->Init(graph.Points);
    Drive(true);
    gps->SetQwestPointPosition({150, 0, 150});
    gps->SetUserMarkPointPosition({-150, 0, -150});
    Seconds(0.6f);
    EXPECT_EQ(quest->Calls, 1);
    EXPECT_EQ(mark->Calls, 1);
    // Each line has its own labels in the graph: both routes stay right.
    ASSERT_TRUE(quest->Last && mark->Last);
    // If the two searches mixed their working data, this route could end at the quest's target
    // instead.
    EXPECT_LT(glm::distance(mark->Last->front(), Vector3(-150, 0, -150)), 40.0f);
    // 30 m is well over the threshold, so one move must refresh both lines.
    hero->SetPosition({30, 0, 0});
    Seconds(0.6f);
    EXPECT_EQ(quest->Calls, 2);
    EXPECT_EQ(mark->Calls, 2);
    gps->DeleteQwestPoint();
    EXPECT_FALSE(Shown(quest));
    EXPECT_TRUE(Shown(mark));
    // After the deletion the same kind of move raises the mark's count alone; the quest's stays at
    // 2.
    hero->SetPosition({60, 0, 0});
    Seconds(0.6f);
    EXPECT_EQ(quest->Calls, 2);
    EXPECT_EQ(mark->Calls, 3);
}

TEST_F(GPSManagerTest, NothingIsComputedBeforeTheGraphArrivesAndATargetSetBeforeIsDrawnAfter) {
    // Driving and target come before Init here, so the manager has to remember both and start
    // computing once the graph arrives.
    Drive(true);
    gps->SetQwestPointPosition({150, 0, 150});
    Seconds(1.0f);
    EXPECT_EQ(quest->Calls, 0);
    gps->Init(graph.Points);
    Seconds(0.6f);
    EXPECT_EQ(quest->Calls, 1);
}

TEST(AdvancedGPSRendererTest, TheRibbonsBuffersFitSixtyPositionsAndGrowOnceForMore) {
    // There is no fixture here, so the test makes its own world before creating objects.
    Engine::World world;
    SceneObject* o = SceneObject::Create("Ribbon");
    o->AddComponent<Engine::MeshFilter>();
    o->AddComponent<Engine::MeshRenderer>();
    auto* ribbon = o->AddComponent<Game::GPS::AdvancedGPSRenderer>();
    ribbon->Width = 4.0f;
    std::vector<Vector3> route;
    for (int i = 0; i < 60; ++i) route.push_back({0.0f, 0.0f, 10.0f * static_cast<float>(i)});
    ribbon->SetPositions(&route);
    // Two vertices for each of 60 positions make 120, and 59 stretches of two triangles with six
    // indices make 354, so this route fills the buffers exactly.
    EXPECT_EQ(ribbon->VertexCapacity(), 120u);
    EXPECT_EQ(ribbon->IndexCapacity(), 354u);
    // Two metres either side of the route, at the ribbon's height.
    const auto& v = ribbon->RibbonMesh()->Vertices();
    // Vertices 10 and 11 are the pair for the sixth position. The route runs along z, so the whole
    // width shows up in x.
    EXPECT_NEAR(std::fabs(v[10].x - v[11].x), 4.0f, 1e-4f);
    EXPECT_EQ(v[10].y, -1.0f);
    route.push_back({0.0f, 0.0f, 600.0f});
    ribbon->SetPositions(&route);
    // 61 positions need 122 vertices and 360 indices. The new capacities leave 20 and 54 to spare,
    // so the next few positions fit without growing again.
    EXPECT_EQ(ribbon->VertexCapacity(), 142u);
    EXPECT_EQ(ribbon->IndexCapacity(), 414u);
    // No route hides the ribbon; fewer than two positions keep the last one.
    ribbon->SetPositions(nullptr);
    EXPECT_FALSE(o->GetComponent<Engine::MeshRenderer>()->Enabled());
    std::vector<Vector3> one{{0, 0, 0}};
    // The capture has to exist before the call whose message it should record.
    Engine::LogCapture log;
    ribbon->SetPositions(&one);
    EXPECT_TRUE(log.Contains("Less than two positions"));
}

TEST(SimpleGPSRendererTest, ThePolylineTakesTheRouteAndNoRouteClearsIt) {
    Engine::World world;
    SceneObject* o = SceneObject::Create("Line");
    auto* line = o->AddComponent<Engine::LineRenderer>();
    auto* simple = o->AddComponent<Game::GPS::SimpleGPSRenderer>();
    const std::vector<Vector3> route{{0, 0, 0}, {0, 0, 10}, {5, 0, 10}};
    // The line component on the same object is found without being assigned, and three positions
    // replace whatever it had.
    simple->SetPositions(&route);
    EXPECT_EQ(line->PositionCount(), 3);
    // No route sets the count to zero, so nothing of the old line remains.
    simple->SetPositions(nullptr);
    EXPECT_EQ(line->PositionCount(), 0);
}

}  // namespace
