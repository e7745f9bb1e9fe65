/*
 * Drives a SectorManager with a tagged camera as its viewer and checks which squares of a ten by
 * ten grid, 100 m to a side, it reports as active. Each test wakes the manager through Grid, steps
 * frames with Move or Rest, and reads the announced sets from activated and deactivated, which the
 * listeners fill in the order raised. A sector's number is its row along z times ten plus its
 * column along x, so the origin lies in 55. Tests that look at one change first let the grid
 * settle and call ForgetEvents, and loops that wake several grids destroy each one before the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/render/Camera.h"
#include "game/core/util/GameException.h"
#include "game/core/world/SectorManager.h"
#include "support/Restore.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

using Sectors = std::vector<int>;

// Only the camera is made ahead of a test. The grid is left to the test because the place where
// the viewer stands at waking decides the first active set.
class SectorManagerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // Must match the frame length used in Move, so that each frame runs exactly one fixed
        // step.
        Time::SetFixedDeltaTime(0.02f);
        camera = MakeCamera("Camera");
    }

    static SceneObject* MakeCamera(const char* name) {
        SceneObject* o = SceneObject::Create(name);
        // No test hands this camera to the grid, which has to find it as the main camera, by its
        // tag and Camera component.
        o->SetTag("MainCamera");
        o->AddComponent<Camera>();
        return o;
    }
    // The grid wakes with the viewer where it stands.
    SectorManager& Grid(const Vector3& viewerAt = Vector3(0, 0, 0), bool debug = false) {
        camera->GetTransform().SetPosition(viewerAt);
        SceneObject* o = SceneObject::Create("SectorManager");
        // Kept inactive while the component is added, so that IsDebug and the viewer's position
        // are already set when SetActive(true) wakes the manager.
        o->SetActive(false);
        grid = o->AddComponent<SectorManager>();
        grid->IsDebug = debug;
        o->SetActive(true);
        // Attached after waking, so the recorders hold only what later updates announce.
        grid->AddOnActivateListener([this](const Sectors& s) { activated.push_back(s); });
        grid->AddOnDeactivateListener([this](const Sectors& s) { deactivated.push_back(s); });
        return *grid;
    }
    // Moves the viewer at a constant velocity, one fixed step per frame.
    void Move(const Vector3& velocity, float seconds) {
        // Rounded because the float quotient may fall just under a whole number, where a plain
        // cast would lose a step; 3 s gives 150 steps.
        const int steps = static_cast<int>(std::lround(seconds / 0.02f));
        for (int i = 0; i < steps; ++i) {
            // The viewer moves before the frame runs, so that frame's update already sees the new
            // position.
            camera->GetTransform().SetPosition(camera->GetTransform().Position() +
                                               velocity * 0.02f);
            Frames(1, 0.02f);
        }
    }
    // A zero velocity still runs the frames, so the manager's timer goes on while the viewer
    // stands.
    void Rest(float seconds) { Move(Vector3(0.0f), seconds); }
    void ForgetEvents() {
        activated.clear();
        deactivated.clear();
    }

    SceneObject* camera = nullptr;
    SectorManager* grid = nullptr;
    // One entry per event, an empty set included; front() is therefore the first change since
    // ForgetEvents.
    std::vector<Sectors> activated;
    std::vector<Sectors> deactivated;
};

TEST_F(SectorManagerTest, SectorOfAPosition) {
    SectorManager& g = Grid();
    struct Case {
        Vector3 position;
        int sector;
        bool logged;
    };
    // Column and row come from the offset to the corner at (-500, -500): (499.9, 0, -500) is
    // column 9 of row 0, so 9, and (-0.1, 37, -0.1) is column 4 of row 4, so 44, whatever its
    // height. The far edge at exactly 500 has no sector but is no error, while positions beyond
    // the grid and NaN give -1 and one error.
    const Case cases[] = {
        {{-500, 0, -500}, 0, false},  {{499.9f, 0, -500}, 9, false},
        {{-500, 0, -400}, 10, false}, {{499.9f, 0, 499.9f}, 99, false},
        {{0, 0, 0}, 55, false},       {{-0.1f, 37, -0.1f}, 44, false},
        {{500, 0, 0}, -1, false},     {{0, 0, 500}, -1, false},
        {{600, 0, 0}, -1, true},      {{0, 0, -500.5f}, -1, true},
        {{NAN, 0, 0}, -1, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count below belongs to this position alone.
        log.Clear();
        EXPECT_EQ(g.GetSector(c.position), c.sector)
            << c.position.x << ", " << c.position.y << ", " << c.position.z;
        EXPECT_EQ(log.Count(LogLevel::Error, "Out of sector net"), c.logged ? 1 : 0)
            << c.position.x << ", " << c.position.z;
    }
}

TEST_F(SectorManagerTest, NeighbourhoodsInColumnThenRowOrderWithTheCentreLast) {
    SectorManager& g = Grid();
    // For 55, column 4 gives 44, 54, 64, column 5 gives 45 and 65, column 6 gives 46, 56, 66, and
    // the centre closes the list. Neighbours over an edge are left out and not wrapped, so 9 does
    // not list 10, the first sector of the next row. Numbers outside 0 to 99 give an empty list.
    const std::pair<int, Sectors> cases[] = {
        {0, {10, 1, 11, 0}},
        {9, {8, 18, 19, 9}},
        {90, {80, 81, 91, 90}},
        {99, {88, 98, 89, 99}},
        {5, {4, 14, 15, 6, 16, 5}},
        {50, {40, 60, 41, 51, 61, 50}},
        {59, {48, 58, 68, 49, 69, 59}},
        {55, {44, 54, 64, 45, 65, 46, 56, 66, 55}},
        {100, {}},
        {-1, {}},
    };
    for (const auto& [sector, around] : cases)
        EXPECT_EQ(g.GetAroundSectors(sector), around) << sector;
}

TEST_F(SectorManagerTest, GridGeometryFollowsTheManagersPosition) {
    SectorManager& g = Grid();
    // Moved after waking, so the corners and centres below must follow the transform's present
    // position.
    g.GetTransform().SetPosition(Vector3(1000, 5, 0));
    EXPECT_EQ(g.StartPoint(), Vector3(500, 5, -500));
    EXPECT_EQ(g.EndPoint(), Vector3(1500, 5, 500));
    EXPECT_EQ(g.GetSector(Vector3(500, -30, -500)), 0);
    EXPECT_EQ(g.GetSectorCenter(0), Vector3(550, 5, -450));
    // Sector 57 is column 7 of row 5: x is 500 + 700 + 50 = 1250 and z is -500 + 500 + 50 = 50.
    // The height is the manager's own.
    EXPECT_EQ(g.GetSectorCenter(57), Vector3(1250, 5, 50));
    EXPECT_FLOAT_EQ(g.SectorCount(), 100.0f);

    struct Coords {
        int sector, x, z;
    };
    for (const Coords& c : {Coords{0, 0, 0}, Coords{9, 9, 0}, Coords{10, 0, 1}, Coords{57, 7, 5}}) {
        EXPECT_EQ(g.GetSectorCoords(c.sector), Vector2Int(c.x, c.z)) << c.sector;
        EXPECT_EQ(g.SectorByCoords(c.x, c.z), c.sector) << c.sector;
    }
    // Each axis needs its own range check: column 10 of row 0 would otherwise come out as 10, a
    // valid sector in row 1.
    for (const Vector2Int& outside :
         {Vector2Int(-1, 0), Vector2Int(0, -1), Vector2Int(10, 0), Vector2Int(0, 10)})
        EXPECT_EQ(g.SectorByCoords(outside.x, outside.y), -1) << outside.x << "," << outside.y;
    // Distances are straight lines in grid steps: 0 to 11 is one column and one row, and 99 to 0
    // is nine of each, 81 + 81 = 162 under the root.
    EXPECT_FLOAT_EQ(g.DistanceInSectors(0, 11), std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(g.DistanceInSectors(99, 0), std::sqrt(162.0f));
    EXPECT_FLOAT_EQ(g.DistanceInSectors(57, 57), 0.0f);
}

TEST_F(SectorManagerTest, WakingTakesTheViewersNeighbourhoodWithoutEvents) {
    SectorManager& g = Grid(Vector3(50, 0, 50));
    EXPECT_EQ(g.GetAllActiveSectors(), (Sectors{44, 54, 64, 45, 65, 46, 56, 66, 55, 55}))
        << "the viewer's sector is listed twice";
    Sectors mine{7};
    g.GetAllActiveSectorsNonAlloc(mine);
    // The one entry already there and the ten active ones, as the list carries 55 twice.
    EXPECT_EQ(mine.size(), 11u) << "appended, not cleared";
    EXPECT_EQ(mine.front(), 7);
    // Longer than two of the 2 s periods of a viewer at rest, so updates have run and still
    // announced nothing.
    Rest(5);
    EXPECT_TRUE(activated.empty());
    EXPECT_TRUE(deactivated.empty());
    // Sector 64, a corner of the neighbourhood of 55; the next position is in 57, two columns
    // away.
    EXPECT_TRUE(g.IsInActiveSector(Vector3(-50, 0, 150)));
    EXPECT_FALSE(g.IsInActiveSector(Vector3(250, 0, 50)));
    EXPECT_EQ(g.DynamicWorldCenter(), Vector3(50, 0, 50));
}

TEST_F(SectorManagerTest, ThePeriodShrinksWithTheViewersSpeed) {
    struct Case {
        float speed, period;
        bool extra;
    };
    for (const Case& c :
         {Case{0.0f, 2.0f, false}, Case{0.05f, 2.0f, false}, Case{5.0f, 1.0f, false},
          Case{15.0f, 0.5f, false}, Case{45.0f, 0.2f, true}}) {
        // The corner start leaves room for the fastest case, which covers 81 m in x and 108 m in z
        // and stays on the grid.
        SectorManager& g = Grid(Vector3(-450, 0, -450));
        Rest(0.1f);
        // 0.6 and 0.8 make a heading of length one, so the speed over the ground equals c.speed.
        // The climb of 3 m/s would shorten the period of the standing case if height were counted.
        Move(Vector3(c.speed * 0.6f, 3.0f, c.speed * 0.8f), 3.0f);  // height never matters
        // The speed is measured over the timer's DeltaTime, which carries the previous overshoot,
        // so periods off the step grid come out a little long.
        EXPECT_NEAR(g.UpdatePeriod(), c.period, c.period * 0.06f) << c.speed << " m/s";
        // Exactly at the threshold, rounding of the measurement decides.
        if (c.speed != 15.0f) {
            EXPECT_EQ(g.IsExtraSectors(), c.extra) << c.speed << " m/s";
            EXPECT_FLOAT_EQ(g.DynamicSectorSize(), c.extra ? 200.0f : 100.0f) << c.speed;
        }
        // A grid that wakes beside a living one stays inert, so this one has to go before the next
        // case.
        DestroyImmediate(&g.GetSceneObject());
    }
}

TEST_F(SectorManagerTest, ActivationAndDeactivationSetsOfASectorChange) {
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 velocity;
        float seconds;
        Sectors activated, deactivated;
    };
    // Sector 59 lies on the eastern edge, so its neighbourhood has six sectors and leaving the
    // grid gives up all of them.
    const Sectors allOf59{48, 58, 68, 49, 69, 59};
    // In the first case the viewer passes x = 100 after 2 s and enters 56: column 7 comes in and
    // column 4 goes out. At 20 m/s the neighbourhood of the look-ahead sector 57 is added as well,
    // which brings 48, 58 and 68. The order within a set matters, as whole vectors are compared.
    const Case cases[] = {
        {"slowly east from 55 to 56", {90, 0, 50}, {5, 0, 0}, 4, {47, 57, 67}, {44, 54, 64}},
        {"fast east adds the look-ahead sector 57",
         {20, 0, 50},
         {20, 0, 0},
         5,
         {47, 57, 67, 48, 58, 68},
         {44, 54, 64}},
        // The look-ahead turns a row only when the heading's share that way passes 0.3.
        {"fast east a little north (0.24): the look-ahead stays in its row",
         {20, 0, 50},
         {20, 0, 5},
         5,
         {47, 57, 67, 48, 58, 68},
         {44, 54, 64}},
        {"fast east more north (0.37): the look-ahead is a row up, 67",
         {20, 0, 50},
         {20, 0, 8},
         5,
         {47, 57, 67, 76, 77, 58, 68, 78},
         {44, 54, 64}},
        {"fast north-west from 55 to 44 looks ahead to 33",
         {5, 0, 5},
         {-16, 0, -16},
         3,
         {33, 43, 53, 34, 35, 22, 32, 42, 23, 24},
         {64, 65, 46, 56, 66}},
        {"slowly off the grid", {480, 0, 50}, {5, 0, 0}, 6, {}, allOf59},
        {"fast off the grid: nothing to look ahead from", {480, 0, 50}, {20, 0, 0}, 3, {}, allOf59},
    };
    for (const Case& c : cases) {
        SectorManager& g = Grid(c.from);
        // Lets a full 2 s period pass with the viewer still, so the first set recorded afterwards
        // comes from the move.
        Rest(2.5f);
        ForgetEvents();
        Move(c.velocity, c.seconds);
        // Stops the test here because front() on an empty vector is undefined.
        ASSERT_FALSE(activated.empty()) << c.name;
        EXPECT_EQ(activated.front(), c.activated) << c.name;
        ASSERT_FALSE(deactivated.empty()) << c.name;
        EXPECT_EQ(deactivated.front(), c.deactivated) << c.name;
        DestroyImmediate(&g.GetSceneObject());
    }
}

TEST_F(SectorManagerTest, OffTheGridNothingIsActiveAndQueriesLog) {
    SectorManager& g = Grid(Vector3(480, 0, 50));
    Move(Vector3(20, 0, 0), 3);
    // The neighbourhood of -1 is empty, which leaves only the viewer's own number. Any position
    // outside the grid also has the number -1 and so matches it in the query below.
    EXPECT_EQ(g.GetAllActiveSectors(), (Sectors{-1}));
    log.Clear();
    EXPECT_TRUE(g.IsInActiveSector(Vector3(900, 0, 0)))
        << "outside counts as active while the viewer is";
    EXPECT_FALSE(g.IsInActiveSector(Vector3(450, 0, 50)));
    EXPECT_EQ(log.Count(LogLevel::Error, "Out of sector net"), 1);

    ForgetEvents();
    Move(Vector3(-20, 0, 0), 3);  // back onto the grid, fast: 59 and the look-ahead from 58
    ASSERT_FALSE(activated.empty());
    // The neighbourhood of 58 shares six sectors with that of 59, and these are not repeated; only
    // 47, 57 and 67 are appended.
    EXPECT_EQ(activated.front(), (Sectors{48, 58, 68, 49, 69, 59, 47, 57, 67}));
    EXPECT_TRUE(deactivated.front().empty()) << "raised with an empty array";
}

TEST_F(SectorManagerTest, ListenersSeeThePreviousSetWhileTheyRun) {
    SectorManager& g = Grid(Vector3(90, 0, 50));
    std::vector<bool> answers;
    g.AddOnActivateListener([&](const Sectors&) {
        // Sector 57 is only in the new set and 55 is in both, so false and true together show the
        // old list still whole during the call. A listener that needs the arriving sectors must
        // take them from its argument.
        answers.push_back(g.IsInActiveSector(Vector3(250, 0, 50)));  // sector 57
        answers.push_back(g.IsInActiveSector(Vector3(10, 0, 50)));   // sector 55
    });
    Rest(2.5f);
    Move(Vector3(5, 0, 0), 4);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(g.IsInActiveSector(Vector3(250, 0, 50))) << "after the event";
}

TEST_F(SectorManagerTest, DebugModeKeepsTheLastAnnouncedSets) {
    SectorManager& g = Grid(Vector3(90, 0, 50), true);
    Rest(2.5f);
    Move(Vector3(5, 0, 0), 4);
    // The same walk from 55 to 56 as the slow case of the change test, so these are the sets its
    // events carried.
    EXPECT_EQ(g.DebugActiveSectors(), (Sectors{47, 57, 67}));
    EXPECT_EQ(g.DebugDeactiveSectors(), (Sectors{44, 54, 64}));
}

// In debug mode a debug build draws the grid over the scene every frame: its lines, each active
// sector as a flat box and, smaller, the sets of the last change.
TEST_F(SectorManagerTest, ADebugBuildDrawsTheGridItsActiveSectorsAndTheLastChange) {
    // The debug-build flag is static and outlives a test, so its value is put back when this scope
    // ends.
    auto build = Testing::Restoring(Debug::IsDebugBuild, Debug::SetDebugBuild);
    struct Case {
        bool debugBuild, debugMode;
        size_t lines;
    };
    // 22 grid lines; 12 edges a box: 9 active sectors, 3 activated, 3 deactivated.
    for (Case c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 22 + 12 * 15}}) {
        Debug::SetDebugBuild(c.debugBuild);
        SectorManager& g = Grid(Vector3(90, 0, 50), c.debugMode);
        Rest(2.5f);
        Move(Vector3(5, 0, 0), 4);
        // Read again after the grid is destroyed; no frame runs in between, so the lines are still
        // those of the last frame.
        const std::vector<DebugDraw::Line>& lines = DebugDraw::Lines();
        EXPECT_EQ(lines.size(), c.lines) << c.debugBuild << c.debugMode;
        DestroyImmediate(&g.GetSceneObject());
        if (c.lines == 0) continue;
        // Compares the ends in the order they were drawn, so a line given backwards is not found.
        const auto has = [&lines](const Vector3& a, const Vector3& b) {
            return std::any_of(lines.begin(), lines.end(), [&](const DebugDraw::Line& l) {
                return Vec3::Distance(l.from, a) < 1e-3f && Vec3::Distance(l.to, b) < 1e-3f;
            });
        };
        EXPECT_TRUE(has({-500, 0, -500}, {-500, 0, 500})) << "the western edge";
        EXPECT_TRUE(has({-500, 0, 400}, {500, 0, 400})) << "the line between rows 8 and 9";
        // Sector 56, now the viewer's, centred at (150, 0, 50): 95 m across, 4.75 m high.
        EXPECT_TRUE(has({102.5f, -2.375f, 2.5f}, {197.5f, -2.375f, 2.5f}));
        // Half of 95 m either side of the centre gives x from 102.5 to 197.5 and z from 2.5 to
        // 97.5; this is one of the upright edges.
        EXPECT_TRUE(has({197.5f, -2.375f, 97.5f}, {197.5f, 2.375f, 97.5f}));
    }
}

TEST_F(SectorManagerTest, TheViewerIsFetchedAgainWhenItIsGone) {
    SectorManager& g = Grid(Vector3(50, 0, 50));
    Rest(2.5f);
    DestroyImmediate(camera);
    camera = MakeCamera("Camera 2");
    camera->GetTransform().SetPosition(Vector3(250, 0, 50));  // sector 57
    ForgetEvents();
    Rest(2.5f);
    ASSERT_EQ(activated.size(), 1u);
    // The centre comes last in a neighbourhood, so back() names the viewer's sector when that
    // sector is newly active.
    EXPECT_EQ(activated[0].back(), 57);
    // 200 m within one 2 s period would read as 100 m/s and bring the period down to 0.2 s.
    EXPECT_FLOAT_EQ(g.UpdatePeriod(), 2.0f) << "the jump to the new viewer is no speed";

    // Tests may hand the grid a viewer of their own.
    SceneObject* other = SceneObject::Create("Viewer");
    other->GetTransform().SetPosition(Vector3(-450, 0, -450));
    // The second camera is still in the scene, so this also shows that a viewer handed over goes
    // before the main camera.
    g.SetViewer(&other->GetTransform());
    Rest(2.5f);
    EXPECT_EQ(activated.back().back(), 0);
    EXPECT_FLOAT_EQ(g.UpdatePeriod(), 2.0f);
}

TEST_F(SectorManagerTest, InstanceFailsUntilAGridWokeAndASecondStaysInert) {
    try {
        // Has to come before Grid, since the failure exists only while no manager has woken.
        SectorManager::Instance();
        FAIL() << "no failure";
    } catch (const Game::GameException& e) {
        EXPECT_STREQ(e.what(), "SectorManager is not initialized");
    }
    SectorManager& first = Grid(Vector3(50, 0, 50));
    // Created active, so it wakes at once beside the first; its list stays at the single -1
    // although the viewer then crosses a sector border.
    auto* second = SceneObject::Create("Second")->AddComponent<SectorManager>();
    EXPECT_EQ(&SectorManager::Instance(), &first);
    Move(Vector3(20, 0, 0), 5);
    EXPECT_EQ(second->GetAllActiveSectors(), (Sectors{-1})) << "never updated";
}

}  // namespace
