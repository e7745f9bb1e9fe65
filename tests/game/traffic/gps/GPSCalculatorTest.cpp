/*
 * Tests how world positions are tied to a road graph and turned into route polylines. Points are
 * added and linked by hand, then indexed both in the static calculator and in the path finder,
 * after which positions are snapped to points and joined into a path. Routes come back through an
 * optional-like result that is empty when there is no route. The geometric helpers underneath are
 * checked directly with small numbers.
 */
#include "game/traffic/gps/GPSCalculator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/core/world/SectorManager.h"
#include "support/WorldFixture.h"

namespace {

using Engine::Vector3;
using Game::GPS::AlgorithmDijkstra;
using Game::GPS::GPSCalculator;
using Game::GPS::PositionsArray;
using Game::Traffic::RoadGraph;
using Game::Traffic::RoadPoint;

class GPSCalculatorTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // 10 x 10 sectors of 100 m around the origin.
        Engine::SceneObject::Create("Sectors")->AddComponent<SectorManager>();
    }
    // Makes a point and lists it in the graph. The listing matters because Index() hands over
    // graph.Points.
    RoadPoint* Add(Vector3 at) {
        RoadPoint* p = graph.Make();
        p->Point = at;
        graph.Points.push_back(p);
        return p;
    }
    // Links are one-way entries, so a street for both directions needs one in each point's list.
    static void TwoWay(RoadPoint* a, RoadPoint* b) {
        a->RoadLinks.push_back({b, 0.0f});
        b->RoadLinks.push_back({a, 0.0f});
    }
    // Has to run again after points are added, and before any sector lookup or path that should
    // see them. The calculator's index is static, while the finder belongs to the fixture.
    void Index() {
        GPSCalculator::Init(graph.Points);
        finder.Init(graph.Points, true);
    }
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    }
    RoadGraph graph;
    AlgorithmDijkstra finder;
};

TEST_F(GPSCalculatorTest, TheRingSearchFindsTheFirstRingWithPointsAndNothingBeyondTheGrid) {
    // Indexing an empty graph is allowed, and the search then has to end at the grid's border with
    // null.
    Index();
    EXPECT_EQ(GPSCalculator::GetNearestNodeBySectors({0, 0, 0}), nullptr);
    RoadPoint* far = Add({-420, 0, -420});
    RoadPoint* near = Add({30, 0, 30});
    Index();
    EXPECT_EQ(GPSCalculator::GetNearestNodeBySectors({40, 0, 40}), near);
    // Two sectors away from its own, empty, sector.
    EXPECT_EQ(GPSCalculator::GetNearestNodeBySectors({250, 0, 10}), near);
    // The position lies in the outermost column of sectors, so rings around it reach past the
    // grid. The search must skip those sectors and still find the point at (-420, -420).
    EXPECT_EQ(GPSCalculator::GetNearestNodeBySectors({-480, 0, -300}), far);
    // Lists skip the sectors that had none.
    EXPECT_EQ(GPSCalculator::GetNearestNodeInList({0, 0, 0}, {nullptr, far, nullptr, near}), near);
    EXPECT_EQ(GPSCalculator::GetNearestNodeInList({0, 0, 0}, {nullptr, nullptr}), nullptr);
}

TEST_F(GPSCalculatorTest, APositionSnapsToTheNearerEndOfTheNearestRoadSegment) {
    RoadPoint* a = Add({0, 0, 0});
    RoadPoint* b = Add({40, 0, 0});
    RoadPoint* c = Add({40, 0, 40});
    TwoWay(a, b);
    TwoWay(b, c);
    Index();
    // The nearest segment is chosen first and then its nearer end. (12, 0, 3) is 3 m from a-b and
    // closer to a; (37, 0, 30) is 3 m from b-c and closer to c.
    EXPECT_EQ(GPSCalculator::GetNearestNodeGivenRoads({12, 0, 3}), a);
    EXPECT_EQ(GPSCalculator::GetNearestNodeGivenRoads({30, 0, 2}), b);
    EXPECT_EQ(GPSCalculator::GetNearestNodeGivenRoads({37, 0, 30}), c);
    RoadPoint* second = nullptr;
    // The foot is the target dropped onto the road from a, and `second` receives the other end of
    // that road.
    ExpectNear(GPSCalculator::CalculateNearestPointOfRoad({12, 0, 3}, a, second), {12, 0, 0});
    EXPECT_EQ(second, b);
    // Behind the road's end there is no road towards the target: the point itself.
    ExpectNear(GPSCalculator::CalculateNearestPointOfRoad({-5, 0, 3}, a, second), {0, 0, 0});
    // `second` still held b from the call before, so null here shows that it is reset when no road
    // fits.
    EXPECT_EQ(second, nullptr);
}

// Uses random two-point roads with the target 1 to 20 m to the side of a but at most a millimetre
// along the road. A root of a slightly negative number would be NaN, which the isfinite check
// would catch. The lookup needs just a's links, so Index() is not called.
TEST_F(GPSCalculatorTest, TargetsAlmostSquareToTheRoadGiveAFootOnIt) {
    // Rounding leaves the distance along the road a hair below zero before its root for about
    // a third of such targets.
    Engine::RandomSource random(17);
    for (int i = 0; i < 300; ++i) {
        RoadPoint* a = Add({random.Range(-300.0f, 300.0f), 0.0f, random.Range(-300.0f, 300.0f)});
        RoadPoint* b = Add({random.Range(-300.0f, 300.0f), 0.0f, random.Range(-300.0f, 300.0f)});
        TwoWay(a, b);
        const Vector3 along = glm::normalize(b->Point - a->Point);
        // Swapping x and z and negating one gives a level vector at right angles to the road.
        const Vector3 square{-along.z, 0.0f, along.x};
        const Vector3 target =
            a->Point + square * random.Range(1.0f, 20.0f) + along * random.Range(1e-5f, 1e-3f);
        RoadPoint* second = nullptr;
        const Vector3 foot = GPSCalculator::CalculateNearestPointOfRoad(target, a, second);
        ASSERT_TRUE(std::isfinite(foot.x) && std::isfinite(foot.z)) << "case " << i;
        EXPECT_LT(glm::distance(foot, a->Point), 0.01f) << "case " << i;
    }
}

TEST_F(GPSCalculatorTest, APolylineRunsFromTheTargetToThePlayerWithItsEndsOnTheRoad) {
    RoadPoint* a = Add({0, 0, 0});
    RoadPoint* b = Add({40, 0, 0});
    RoadPoint* c = Add({40, 0, 40});
    TwoWay(a, b);
    TwoWay(b, c);
    Index();
    PositionsArray simple;
    GPSCalculator::CalculateSimplePath({2, 0, 1}, {41, 0, 38}, simple, finder);
    ASSERT_TRUE(simple);
    // The route c, b, a has its two end points repeated, so three points on the route give five
    // positions.
    EXPECT_EQ(*simple, (std::vector<Vector3>{c->Point, c->Point, b->Point, a->Point, a->Point}));

    PositionsArray advanced;
    GPSCalculator::CalculateAdvancedPath({10, 0, 2}, {42, 0, 30}, advanced, finder);
    ASSERT_TRUE(advanced);
    ASSERT_EQ(advanced->size(), 5u);
    ExpectNear((*advanced)[0], {40, 0, 30});  // the target's foot, on the road to c
    ExpectNear((*advanced)[4], {10, 0, 0});   // the player's foot
    // Point a at x = 0 lies behind the player's foot at x = 10. Passing through it would make the
    // line run back and forth, so the foot takes its place.
    ExpectNear((*advanced)[3], {10, 0, 0});   // between a and b the line starts at the foot

    // Start and goal the same point: three copies for the simple path.
    GPSCalculator::CalculateSimplePath({1, 0, 1}, {2, 0, -1}, simple, finder);
    ASSERT_TRUE(simple);
    // The result still held the earlier five positions, so this also shows that it is overwritten
    // and not appended to.
    EXPECT_EQ(*simple, (std::vector<Vector3>{a->Point, a->Point, a->Point}));
    // Both on the segment a-b: target's foot, target's foot, player's foot.
    GPSCalculator::CalculateAdvancedPath({6, 0, 2}, {12, 0, -3}, advanced, finder);
    ASSERT_TRUE(advanced);
    ASSERT_EQ(advanced->size(), 3u);
    ExpectNear((*advanced)[0], {12, 0, 0});
    ExpectNear((*advanced)[1], {12, 0, 0});
    ExpectNear((*advanced)[2], {6, 0, 0});
}

TEST_F(GPSCalculatorTest, AnEmptyGraphGivesNoRoute) {
    Index();
    // Starts out holding a value, though an empty list, so that the check below proves the call
    // cleared it.
    PositionsArray path = std::vector<Vector3>{};
    GPSCalculator::CalculateSimplePath({0, 0, 0}, {10, 0, 0}, path, finder);
    EXPECT_FALSE(path);
    EXPECT_EQ(GPSCalculator::GetNearestNodeGivenRoads({0, 0, 0}), nullptr);
}

TEST_F(GPSCalculatorTest, SegmentGeometry) {
    const Vector3 a{0, 0, 0}, b{10, 0, 0};
    // The line is endless, so a point 10 m past b is still just 3 m from it. Measured to the
    // segment, the nearest place is b itself, giving the root of 109, about 10.44.
    EXPECT_FLOAT_EQ(GPSCalculator::DistanceBetweenPointAndLine({20, 0, 3}, a, b), 3.0f);
    EXPECT_FLOAT_EQ(GPSCalculator::DistanceBetweenPointAndSegment({20, 0, 3}, a, b),
                    std::hypot(10.0f, 3.0f));
    EXPECT_FLOAT_EQ(GPSCalculator::DistanceBetweenPointAndSegment({4, 0, 3}, a, b), 3.0f);
    // What counts is where the point falls along the segment, not its distance to the side, and
    // the ends themselves belong to it.
    EXPECT_TRUE(GPSCalculator::IsThePointBetweenSegmentEnds({9, 0, 5}, a, b));
    EXPECT_FALSE(GPSCalculator::IsThePointBetweenSegmentEnds({-1, 0, 5}, a, b));
    EXPECT_TRUE(GPSCalculator::IsThePointBetweenSegmentEnds(a, a, b));
}

}  // namespace
