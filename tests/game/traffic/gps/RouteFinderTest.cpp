/*
 * Checks the road graph's route search against a plain Dijkstra written here, and the heap on its
 * own. Init gives a finder the graph's points and a flag that picks which set of labels on them it
 * uses, the quest line's or the user line's. GetPath, called after Init, labels points with their
 * distance to the goal and walks from the start, so the tests read the labels in the points as
 * well as the returned path. Large graphs come from CityGraph, small ones from Add and TwoWay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <queue>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Random.h"
#include "game/traffic/gps/BinaryMinHeap.h"
#include "game/traffic/gps/PathFinderAlgorithm.h"
#include "support/WorldFixture.h"
#include "tests/game/traffic/gps/CityGraph.h"

namespace {

using Game::GPS::AlgorithmDijkstra;
using Game::GPS::BinaryMinHeap;
using Game::Traffic::RoadGraph;
using Game::Traffic::RoadPoint;

// The textbook search from the start, with the standard library's queue: the length of the
// shortest route, infinity when there is none.
float PlainDijkstra(const RoadGraph& g, const RoadPoint* start, const RoadPoint* goal) {
    std::unordered_map<const RoadPoint*, float> dist;
    using Item = std::pair<float, const RoadPoint*>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[start] = 0.0f;
    open.push({0.0f, start});
    while (!open.empty()) {
        auto [d, p] = open.top();
        open.pop();
        // The search ends when the goal is taken from the queue, not when it is first reached: a
        // longer way may reach it first, and only the least entry in the queue is final.
        if (p == goal) return d;
        // A point is queued again when a shorter way to it turns up. Queued at 12 and then at 9,
        // it is expanded at 9, and the entry of 12 is dropped here.
        if (d > dist[p]) continue;
        for (const auto& l : p->RoadLinks) {
            const float nd = d + glm::distance(p->Point, l.Link->Point);
            auto it = dist.find(l.Link);
            if (it == dist.end() || nd < it->second) {
                dist[l.Link] = nd;
                open.push({nd, l.Link});
            }
        }
    }
    (void)g;
    return std::numeric_limits<float>::infinity();
}

float Length(const std::vector<RoadPoint*>& path) {
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
        length += glm::distance(path[i - 1]->Point, path[i]->Point);
    return length;
}

// Looks at a's links only, so it checks the direction of travel: a link from b to a does not
// count.
bool Linked(const RoadPoint* a, const RoadPoint* b) {
    for (const auto& l : a->RoadLinks)
        if (l.Link == b) return true;
    return false;
}

RoadPoint* Add(RoadGraph& g, Engine::Vector3 at) {
    RoadPoint* p = g.Make();
    p->Point = at;
    g.Points.push_back(p);
    return p;
}

void TwoWay(RoadPoint* a, RoadPoint* b) {
    a->RoadLinks.push_back({b, 0.0f});
    b->RoadLinks.push_back({a, 0.0f});
}

class RouteFinderTest : public Testing::WorldTest {};

TEST_F(RouteFinderTest, RoutesOfTheCityAreTheShortestForAThousandRandomPairs) {
    const RoadGraph city = Testing::CityGraph(24, 60.0f, 2024);
    ASSERT_GT(city.Points.size(), 1000u);
    AlgorithmDijkstra finder;
    finder.Init(city.Points, true);
    Engine::RandomSource random(99);
    int routes = 0;
    for (int i = 0; i < 1000; ++i) {
        RoadPoint* start =
            city.Points[static_cast<size_t>(random.Range(0, static_cast<int>(city.Points.size())))];
        RoadPoint* goal =
            city.Points[static_cast<size_t>(random.Range(0, static_cast<int>(city.Points.size())))];
        const float expected = PlainDijkstra(city, start, goal);
        const std::vector<RoadPoint*>* path = finder.GetPath(start, goal);
        if (std::isinf(expected)) {
            EXPECT_EQ(path, nullptr) << "pair " << i;
            continue;
        }
        ASSERT_NE(path, nullptr) << "pair " << i;
        ASSERT_EQ(path->front(), start);
        ASSERT_EQ(path->back(), goal);
        for (size_t k = 1; k < path->size(); ++k) ASSERT_TRUE(Linked((*path)[k - 1], (*path)[k]));
        // The two searches may add the lengths in different orders and round differently. The
        // allowance is a thousandth of the length, 2 m on 2000 m, and at least 1 mm, which covers
        // a start equal to its goal.
        EXPECT_NEAR(Length(*path), expected, 1e-3f * std::max(1.0f, expected)) << "pair " << i;
        // The start's label is its distance to the goal, so the labels are counted from the goal's
        // side.
        EXPECT_NEAR(start->DijkstraDistQwest, expected, 1e-3f * std::max(1.0f, expected));
        ++routes;
    }
    // Keeps the test from passing on a city where hardly a pair is joined, as unreachable pairs
    // only check for null.
    EXPECT_GT(routes, 900);
}

TEST_F(RouteFinderTest, LabelsAreKeptPerGoalAndTheLastRouteWhileBothEndsStay) {
    const RoadGraph city = Testing::CityGraph(8, 60.0f, 7, 0.0f);
    AlgorithmDijkstra finder;
    finder.Init(city.Points, false);
    RoadPoint* a = city.Points[0];
    RoadPoint* b = city.Points[5];
    RoadPoint* goal = city.Points[60];
    const std::vector<RoadPoint*>* first = finder.GetPath(a, goal);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(finder.Searches(), 1);
    EXPECT_EQ(finder.GetPath(a, goal), first);
    EXPECT_EQ(finder.Searches(), 1);
    // A new start on the same goal only walks the labels.
    const std::vector<RoadPoint*>* fromB = finder.GetPath(b, goal);
    ASSERT_NE(fromB, nullptr);
    EXPECT_EQ(fromB->front(), b);
    EXPECT_EQ(finder.Searches(), 1);
    // A new goal makes the old distances useless, so a second search runs.
    ASSERT_NE(finder.GetPath(b, a), nullptr);
    EXPECT_EQ(finder.Searches(), 2);
    // The user line's labels leave the quest line's alone.
    EXPECT_EQ(goal->DijkstraDistQwest, 0.0f);
    EXPECT_EQ(a->DijkstraDistUser, 0.0f);
    EXPECT_EQ(a->NextPointToQwest, nullptr);
}

TEST_F(RouteFinderTest, NoRouteToAPointApartNorOneLongerThanAThousandPoints) {
    RoadGraph g;
    RoadPoint* a = Add(g, {0, 0, 0});
    RoadPoint* b = Add(g, {10, 0, 0});
    RoadPoint* island = Add(g, {50, 0, 0});
    TwoWay(a, b);
    AlgorithmDijkstra finder;
    finder.Init(g.Points, true);
    EXPECT_EQ(finder.GetPath(island, a), nullptr);
    EXPECT_EQ(finder.Path(), nullptr);
    // The island has no links, so it is not reached and its label stays infinite.
    EXPECT_EQ(island->DijkstraDistQwest, std::numeric_limits<float>::infinity());
    EXPECT_EQ(finder.GetPath(nullptr, a), nullptr);
    EXPECT_TRUE(log.Contains("null Node"));
    // Start and goal the same: a route of one point.
    const auto* one = finder.GetPath(a, a);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(*one, std::vector<RoadPoint*>{a});

    RoadGraph chain;
    for (int i = 0; i < 1100; ++i) Add(chain, {0, 0, static_cast<float>(i)});
    for (int i = 0; i + 1 < 1100; ++i)
        TwoWay(chain.Points[static_cast<size_t>(i)], chain.Points[static_cast<size_t>(i) + 1]);
    AlgorithmDijkstra long_;
    long_.Init(chain.Points, true);
    // Points 0 to 998 make a route of 999 points, under the thousand; 0 to 1050 would make 1051.
    EXPECT_NE(long_.GetPath(chain.Points[0], chain.Points[998]), nullptr);
    EXPECT_EQ(long_.GetPath(chain.Points[0], chain.Points[1050]), nullptr);
}

TEST_F(RouteFinderTest, ALinkOfNoLengthCostsTheLeastDifference) {
    RoadGraph g;
    RoadPoint* a = Add(g, {0, 0, 0});
    RoadPoint* b = Add(g, {0, 0, 0});
    RoadPoint* c = Add(g, {5, 0, 0});
    TwoWay(a, b);
    TwoWay(b, c);
    AlgorithmDijkstra finder;
    finder.Init(g.Points, true);
    ASSERT_NE(finder.GetPath(c, a), nullptr);
    // The step counts as the least difference instead of 0, so b still lies farther from the goal
    // than a does.
    EXPECT_EQ(b->DijkstraDistQwest, AlgorithmDijkstra::MinDifference);
    EXPECT_FLOAT_EQ(c->DijkstraDistQwest, 5.0f + AlgorithmDijkstra::MinDifference);
}

TEST(BinaryMinHeapTest, GrowsByDoublingPlusOneAndGivesItemsInOrder) {
    BinaryMinHeap<float> heap;
    EXPECT_EQ(heap.Capacity(), 15);
    Engine::RandomSource random(3);
    std::vector<float> items;
    for (int i = 0; i < 15; ++i) items.push_back(random.Range(0.0f, 100.0f));
    for (float v : items) heap.AddItem(v);
    EXPECT_EQ(heap.Capacity(), 15);
    heap.AddItem(50.0f);
    items.push_back(50.0f);
    // The sixteenth item finds all 15 places taken, and the room grows to 2 * 15 + 1 = 31.
    EXPECT_EQ(heap.Capacity(), 31);
    std::sort(items.begin(), items.end());
    for (float expected : items) EXPECT_EQ(heap.ExtractRootItem(), expected);
    EXPECT_TRUE(heap.IsEmpty());
    // EXPECT_THROW checks only the type, so the inner try checks the text and throws again for the
    // macro to see.
    EXPECT_THROW(
        {
            try {
                heap.ExtractRootItem();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "The heap is empty");
                throw;
            }
        },
        std::logic_error);
    heap.BuildHeap({5.0f, 3.0f, 9.0f, 1.0f});
    EXPECT_EQ(heap.Count(), 4);
    EXPECT_EQ(heap.GetRootItem(), 1.0f);
}

}  // namespace
