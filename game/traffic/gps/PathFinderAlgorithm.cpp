/*
 * Finds the shortest route over the road links and remembers it. GetPath answers a repeated pair
 * of points from the stored path; otherwise the Dijkstra search labels the graph outwards from the
 * goal, and the path is read off by following Next from the start. Labels depend only on the goal,
 * so a moving player costs no new search.
 */
#include "game/traffic/gps/PathFinderAlgorithm.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"

namespace Game::GPS {

void PathFinderAlgorithm::Init(const std::vector<RoadPoint*>& graph, bool) {
    AllNodes = graph;
    path.clear();
    hasPath = true;
}

const std::vector<RoadPoint*>* PathFinderAlgorithm::GetPath(RoadPoint* start, RoadPoint* goal) {
    if (!start || !goal) {
        Engine::Debug::LogError("null Node");
        return nullptr;
    }
    if (start == oldStart && goal == oldGoal) return Path();
    // Stored before the search, so a pair without a route is not searched again either.
    oldStart = start;
    oldGoal = goal;
    if (!Algorithm(start, goal)) {
        hasPath = false;
        return nullptr;
    }
    ReconstructPath(start, goal);
    return Path();
}

void PathFinderAlgorithm::ShowPathDistance() const {
    float length = 0.0f;
    if (hasPath)
        for (size_t i = 1; i < path.size(); ++i)
            length += glm::distance(path[i - 1]->Point, path[i]->Point);
    Engine::Debug::Log("Path distance: " + std::to_string(length));
}

bool AlgorithmDijkstra::Label::operator<(const Label& other) const {
    // NaN sorts before every number and is not less than itself, which keeps the order consistent
    // for the heap.
    if (std::isnan(Distance)) return !std::isnan(other.Distance);
    return Distance < other.Distance;
}

void AlgorithmDijkstra::Init(const std::vector<RoadPoint*>& graph, bool isQwest) {
    PathFinderAlgorithm::Init(graph, isQwest);
    qwest = isQwest;
    currentGoal = nullptr;
}

bool AlgorithmDijkstra::Algorithm(RoadPoint* start, RoadPoint* goal) {
    RecalculateLabels(goal);
    // A start the search never reached keeps its infinite label.
    return Distance(start) != std::numeric_limits<float>::infinity();
}

void AlgorithmDijkstra::RecalculateLabels(RoadPoint* goal) {
    if (!goal) {
        Engine::Debug::LogError("null goal");
        return;
    }
    // The road graph never changes: the labels of the goal still hold.
    if (goal == currentGoal) return;
    currentGoal = goal;
    ++searches;
    heap.Clear();
    for (RoadPoint* p : AllNodes) {
        if (!p) continue;
        Distance(p) = std::numeric_limits<float>::infinity();
        Next(p) = nullptr;
    }
    Distance(goal) = 0.0f;
    Next(goal) = nullptr;
    heap.AddItem({0.0f, goal});
    while (!heap.IsEmpty()) {
        const Label label = heap.ExtractRootItem();
        RoadPoint* node = label.Node;
        // Entries are never updated in the heap, so a point can be queued twice: if A is queued at
        // 30 and then lowered to 25, the entry at 30 is stale and is skipped while others wait.
        if (!heap.IsEmpty() && label.Distance > Distance(node)) continue;
        for (const Game::Traffic::RoadLink& link : node->RoadLinks) {
            RoadPoint* n = link.Link;
            if (!n) continue;
            float d = label.Distance + glm::distance(node->Point, n->Point);
            // Covers links that add no distance, such as those between points at one position.
            if (d == Distance(node)) d += MinDifference;
            if (d < Distance(n)) {
                if (n == node) Engine::Debug::LogError("Warning!");
                Distance(n) = d;
                Next(n) = node;
                heap.AddItem({d, n});
            }
        }
    }
}

void AlgorithmDijkstra::ReconstructPath(RoadPoint* start, RoadPoint* goal) {
    path.clear();
    hasPath = true;
    RoadPoint* at = start;
    while (at != goal) {
        // A missing Next or a chain reaching the limit, as a loop would, ends with no path instead
        // of running on.
        if (!at || static_cast<int>(path.size()) >= MaxCycleDurability) {
            path.clear();
            hasPath = false;
            return;
        }
        path.push_back(at);
        at = Next(at);
    }
    path.push_back(goal);
}

}  // namespace Game::GPS
