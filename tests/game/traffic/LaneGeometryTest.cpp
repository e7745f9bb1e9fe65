#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/core/world/SectorManager.h"
#include "game/traffic/TrafficManager.h"
#include "support/WorldFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Game::Traffic::RoadGraph;
using Game::Traffic::RoadPoint;
using Game::Traffic::TrafficManager;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << "y";
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << "z";
}

class LaneGeometryTest : public Testing::WorldTest {
protected:
    RoadPoint* Add(Vector3 at, int lines = 1) {
        RoadPoint* p = graph.Make();
        p->Point = at;
        p->LineCount = lines;
        graph.Points.push_back(p);
        return p;
    }
    static void TwoWay(RoadPoint* a, RoadPoint* b, float width = 0.0f) {
        a->RoadLinks.push_back({b, width});
        b->RoadLinks.push_back({a, width});
    }
    // A straight run along z through (0,0,0) and (0,0,10): both ends have a neighbour beyond.
    void StraightRun(int lines = 2, float width = 0.0f) {
        RoadPoint* before = Add({0, 0, -10}, lines);
        from = Add({0, 0, 0}, lines);
        to = Add({0, 0, 10}, lines);
        RoadPoint* after = Add({0, 0, 20}, lines);
        TwoWay(before, from);
        TwoWay(from, to, width);
        TwoWay(to, after);
    }
    // Turns the end of the run into a junction of four links.
    void JunctionAtTo() {
        RoadPoint* east = Add({10, 0, 10});
        RoadPoint* west = Add({-10, 0, 10});
        TwoWay(to, east);
        TwoWay(to, west);
    }

    RoadGraph graph;
    RoadPoint* from = nullptr;
    RoadPoint* to = nullptr;
    TrafficManager* traffic = SceneObject::Create("Traffic")->AddComponent<TrafficManager>();
};

TEST_F(LaneGeometryTest, LanesOfAStraightRunLieOnTheRightAtHalfLaneStepsPlusTheSpacer) {
    StraightRun(3, 0.4f);
    for (int line = 1; line <= 3; ++line) {
        Vector3 start, end;
        traffic->CalcTargetPoint(*from, *to, line, start, end);
        const float offset = 3.0f * (static_cast<float>(line) - 0.5f) + 0.4f;
        ExpectNear(start, {offset, 0.5f, 0.0f});
        ExpectNear(end, {offset, 0.5f, 10.0f});
        // The way back keeps right too: on the other side.
        traffic->CalcTargetPoint(*to, *from, line, start, end);
        ExpectNear(start, {-offset, 0.5f, 10.0f});
        ExpectNear(end, {-offset, 0.5f, 0.0f});
    }
    Vector3 start, end;
    traffic->CalcTargetSidewalkPoint(*from, *to, 2, start, end);
    ExpectNear(start, {0.3f * 1.5f + 0.4f, 0.0f, 0.0f});
}

TEST_F(LaneGeometryTest, ARightAngleRightTurnEndsTheLaneAtTheCornerPoint) {
    RoadPoint* before = Add({0, 0, -10});
    from = Add({0, 0, 0});
    to = Add({0, 0, 10});
    RoadPoint* right = Add({10, 0, 10});
    TwoWay(before, from);
    TwoWay(from, to);
    TwoWay(to, right);
    Vector3 start, end;
    traffic->CalcTargetPoint(*from, *to, 1, start, end);
    ExpectNear(start, {1.5f, 0.5f, 0.0f});
    ExpectNear(end, {1.5f, 0.5f, 8.5f});
    // The bend widens the lane part by the square root of two.
    float radius = 0.0f;
    const Vector3 normal = TrafficManager::LineNormal(*to, *from, radius);
    EXPECT_NEAR(radius, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
}

TEST_F(LaneGeometryTest, AtAJunctionLanesEndTwoLaneWidthsPerLaneShortAndSidewalksOneLineWidth) {
    StraightRun(1);
    JunctionAtTo();
    to->LineCount = 2;
    Vector3 start, end;
    traffic->CalcTargetPoint(*from, *to, 1, start, end);
    EXPECT_NEAR(end.z, 10.0f - 12.0f, 1e-4f);
    EXPECT_NEAR(start.z, 0.0f, 1e-4f);
    traffic->CalcTargetSidewalkPoint(*from, *to, 1, start, end);
    EXPECT_NEAR(end.z, 10.0f - 0.6f, 1e-4f);
    EXPECT_EQ(TrafficManager::CrossRoadShift(*from, {0, 0, 1}, 6.0f), Vector3(0.0f));
}

TEST_F(LaneGeometryTest, SpacerWidthIsTheMeanOfBothDirectionsOrTheOneThatExists) {
    RoadPoint* a = Add({0, 0, 0});
    RoadPoint* b = Add({0, 0, 10});
    RoadPoint* c = Add({0, 0, 20});
    a->RoadLinks.push_back({b, 1.0f});
    b->RoadLinks.push_back({a, 2.0f});
    b->RoadLinks.push_back({c, 0.5f});
    EXPECT_EQ(TrafficManager::CalculateSpacerLineWidth(*a, *b), 1.5f);
    EXPECT_EQ(TrafficManager::CalculateSpacerLineWidth(*c, *b), 0.5f);
    EXPECT_EQ(TrafficManager::CalculateSpacerLineWidth(*a, *c), 0.0f);
}

TEST_F(LaneGeometryTest, ADeadEndTurnsTheRouteBack) {
    from = Add({0, 0, 0});
    to = Add({0, 0, 10});
    TwoWay(from, to);
    RoadPoint* f = from;
    RoadPoint* t = to;
    int line = 1;
    traffic->GetNextRoute(f, t, line);
    EXPECT_EQ(f, to);
    EXPECT_EQ(t, from);
}

TEST_F(LaneGeometryTest, PhantomPointsAreNeverEnteredWhileAnotherWayExists) {
    from = Add({0, 0, 0});
    to = Add({0, 0, 10});
    RoadPoint* phantomA = Add({10, 0, 10});
    RoadPoint* phantomB = Add({-10, 0, 10});
    RoadPoint* ahead = Add({0, 0, 20});
    phantomA->PhantomPoint = phantomB->PhantomPoint = true;
    TwoWay(from, to);
    TwoWay(to, phantomA);
    TwoWay(to, phantomB);
    TwoWay(to, ahead);
    Engine::Random::InitState(3);
    for (int i = 0; i < 50; ++i) {
        RoadPoint* f = from;
        RoadPoint* t = to;
        int line = 1;
        traffic->GetNextRoute(f, t, line);
        EXPECT_EQ(t, ahead);
    }
}

TEST_F(LaneGeometryTest, WithOnlyPhantomsAheadTheRouteTurnsBack) {
    from = Add({0, 0, 0});
    to = Add({0, 0, 10});
    RoadPoint* phantom = Add({10, 0, 10});
    RoadPoint* phantom2 = Add({0, 0, 20});
    phantom->PhantomPoint = phantom2->PhantomPoint = true;
    TwoWay(from, to);
    TwoWay(to, phantom);
    TwoWay(to, phantom2);
    Engine::Random::InitState(5);
    for (int i = 0; i < 30; ++i) {
        RoadPoint* f = from;
        RoadPoint* t = to;
        int line = 1;
        traffic->GetNextRoute(f, t, line);
        EXPECT_EQ(t, from);
    }
}

TEST_F(LaneGeometryTest, LanesAreKeptAlongAChainAndDrawnAnewAtJunctionsAndWiderRoads) {
    Engine::Random::InitState(11);
    // Along a chain of two-link points the lane is kept, lowered to a smaller lane count.
    RoadPoint* a = Add({0, 0, 0}, 3);
    RoadPoint* b = Add({0, 0, 10}, 3);
    RoadPoint* c = Add({0, 0, 20}, 2);
    RoadPoint* d = Add({0, 0, 30}, 2);
    TwoWay(a, b);
    TwoWay(b, c);
    TwoWay(c, d);
    RoadPoint* f = a;
    RoadPoint* t = b;
    int line = 3;
    traffic->GetNextRoute(f, t, line);
    EXPECT_EQ(t, c);
    EXPECT_EQ(line, 2);
    // Off a single lane onto three: every lane of the wider road is drawn in time.
    RoadPoint* narrow = Add({100, 0, 0}, 1);
    RoadPoint* bend = Add({100, 0, 10}, 1);
    RoadPoint* wide = Add({100, 0, 20}, 3);
    TwoWay(narrow, bend);
    TwoWay(bend, wide);
    std::set<int> lanes;
    for (int i = 0; i < 200; ++i) {
        RoadPoint* from2 = narrow;
        RoadPoint* to2 = bend;
        int lane = 1;
        traffic->GetNextRoute(from2, to2, lane);
        ASSERT_EQ(to2, wide);
        lanes.insert(lane);
    }
    EXPECT_EQ(lanes, (std::set<int>{1, 2, 3}));
}

// A junction has the lanes of its busiest street. A car coming in off a narrower street stays
// on that street's lanes up to the junction instead of drawing a second lane over its kerb;
// coming in along the avenue it keeps its lane, and out of the junction it draws one of the
// lanes of the street it takes.
TEST_F(LaneGeometryTest, AWayBetweenAJunctionAndANarrowerStreetHasOnlyTheStreetsLanes) {
    Engine::Random::InitState(5);
    RoadPoint* junction = Add({0, 0, 0}, 2);
    struct Arm {
        RoadPoint *beyond, *near;
    };
    auto arm = [&](Vector3 dir, int lanes) {
        Arm a{Add(dir * 80.0f, lanes), Add(dir * 40.0f, lanes)};
        TwoWay(a.beyond, a.near);
        TwoWay(a.near, junction);
        return a;
    };
    const Arm street = arm({0, 0, -1}, 1);
    const Arm avenue = arm({1, 0, 0}, 2);
    const Arm other = arm({-1, 0, 0}, 2);
    std::set<int> intoFromStreet, out[2];
    for (int i = 0; i < 200; ++i) {
        RoadPoint* f = street.beyond;
        RoadPoint* t = street.near;
        int line = 1;
        traffic->GetNextRoute(f, t, line);
        ASSERT_EQ(t, junction);
        intoFromStreet.insert(line);
        // On along the avenue in its second lane, then on out of the junction.
        f = avenue.beyond;
        t = avenue.near;
        line = 2;
        traffic->GetNextRoute(f, t, line);
        ASSERT_EQ(t, junction);
        EXPECT_EQ(line, 2) << "kept into the junction";
        traffic->GetNextRoute(f, t, line);
        ASSERT_TRUE(t == street.near || t == other.near);
        out[t == street.near].insert(line);
    }
    EXPECT_EQ(intoFromStreet, std::set<int>{1});
    EXPECT_EQ(out[1], std::set<int>{1}) << "into the street";
    EXPECT_EQ(out[0], (std::set<int>{1, 2})) << "on along the avenue";
}

TEST_F(LaneGeometryTest, TheFirstDestinationSkipsAPhantomForTheNextLink) {
    RoadPoint* p = Add({0, 0, 0});
    RoadPoint* phantom = Add({0, 0, 10});
    RoadPoint* real = Add({10, 0, 0});
    phantom->PhantomPoint = true;
    TwoWay(p, phantom);
    TwoWay(p, real);
    Engine::Random::InitState(1);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(traffic->BestDestinationPoint(*p), real);
    RoadPoint* single = Add({50, 0, 0});
    RoadPoint* only = Add({50, 0, 10});
    only->PhantomPoint = true;
    single->RoadLinks.push_back({only, 0.0f});
    EXPECT_EQ(traffic->BestDestinationPoint(*single), only);
    RoadPoint* none = Add({90, 0, 0});
    EXPECT_EQ(traffic->BestDestinationPoint(*none), nullptr);
}

class NearestPointTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // A grid of 10 x 10 sectors of 100 m centred on the origin.
        SceneObject::Create("Sectors")->AddComponent<SectorManager>();
        traffic = SceneObject::Create("Traffic")->AddComponent<TrafficManager>();
    }
    static RoadGraph Points(std::initializer_list<Vector3> at) {
        RoadGraph g;
        for (const Vector3& v : at) {
            RoadPoint* p = g.Make();
            p->Point = v;
            g.Points.push_back(p);
        }
        return g;
    }
    TrafficManager* traffic = nullptr;
};

TEST_F(NearestPointTest, TheNearestPointsOfBothGraphs) {
    // Nothing is loaded yet: nothing is found.
    EXPECT_EQ(traffic->FindClosestRoadPointFullSearch({0, 0, 0}), nullptr);
    EXPECT_EQ(traffic->FindClosestPedestrianPointFullSearch({0, 0, 0}), nullptr);
    EXPECT_EQ(traffic->FindClosestPedestrianPoint({0, 0, 0}), nullptr);

    traffic->SetRoadGraph(Points({{10, 0, 10}, {-40, 0, 5}, {30, 0, 30}}));
    traffic->SetSidewalkGraph(Points({{5, 0, 5}, {95, 0, 5}, {105, 0, 5}, {5, 0, 5}}));
    EXPECT_EQ(traffic->FindClosestRoadPointFullSearch({-30, 0, 0}), traffic->RoadPoints()[1]);
    EXPECT_EQ(traffic->FindClosestRoadPointFullSearch({25, 0, 25}), traffic->RoadPoints()[2]);
    // A tie goes to the first in file order.
    EXPECT_EQ(traffic->FindClosestPedestrianPointFullSearch({5, 0, 5}),
              traffic->SidewalkPoints()[0]);
    // The sector search looks in the position's own sector only (sectors meet at x = 100).
    EXPECT_EQ(traffic->FindClosestPedestrianPoint({99, 0, 5}), traffic->SidewalkPoints()[1]);
    EXPECT_EQ(traffic->FindClosestPedestrianPoint({101, 0, 5}), traffic->SidewalkPoints()[2]);
    EXPECT_EQ(traffic->FindClosestPedestrianPoint({99, 0, 90}), traffic->SidewalkPoints()[1]);
    // A sector without sidewalk points, and a position outside the grid, find nothing.
    EXPECT_EQ(traffic->FindClosestPedestrianPoint({-350, 0, -350}), nullptr);
    EXPECT_EQ(traffic->FindClosestPedestrianPoint({900, 0, 0}), nullptr);
}

}  // namespace
