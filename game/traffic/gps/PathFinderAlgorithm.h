// The route finders of the GPS: the base that caches the last request, and the shortest-path
// search that labels the whole road graph from the goal outwards and walks the labels from the
// start.
#pragma once

#include <vector>

#include "game/traffic/gps/BinaryMinHeap.h"
#include "game/traffic/roads/RoadPoint.h"

namespace Game::GPS {

using Game::Traffic::RoadPoint;

class PathFinderAlgorithm {
public:
    virtual ~PathFinderAlgorithm() = default;

    // The graph.
    std::vector<RoadPoint*> AllNodes;
    RoadPoint* oldStart = nullptr;
    RoadPoint* oldGoal = nullptr;

    // Whether Path lists the route start first (false: it still does, and the positions are
    // turned round when the polyline is made).
    virtual bool PathIsInverted() const = 0;
    virtual void Init(const std::vector<RoadPoint*>& graph, bool qwest);
    virtual bool Algorithm(RoadPoint* start, RoadPoint* goal) = 0;
    virtual void ReconstructPath(RoadPoint* start, RoadPoint* goal) = 0;

    // The route from start to goal, start first; null when there is none. The same ends as the
    // last request give the last route without a search.
    const std::vector<RoadPoint*>* GetPath(RoadPoint* start, RoadPoint* goal);
    // The last route; null after a failed search.
    const std::vector<RoadPoint*>* Path() const { return hasPath ? &path : nullptr; }
    bool TestAlgorithm(RoadPoint* start, RoadPoint* goal) { return Algorithm(start, goal); }
    // Logs the summed length of the last route.
    void ShowPathDistance() const;

protected:
    // Kept with its capacity, so that following a moving player allocates nothing.
    std::vector<RoadPoint*> path;
    bool hasPath = false;
};

class AlgorithmDijkstra : public PathFinderAlgorithm {
public:
    // [Units: metres] what a link of no length costs.
    static constexpr float MinDifference = 0.0001f;
    // Routes longer than this many points are no routes.
    static constexpr int MaxCycleDurability = 1000;

    struct Label {
        float Distance = 0.0f;
        RoadPoint* Node = nullptr;
        // NaN sorts below every number, as the platform's float comparison does.
        bool operator<(const Label& other) const;
    };

    bool PathIsInverted() const override { return false; }
    void Init(const std::vector<RoadPoint*>& graph, bool qwest) override;
    // True when the start is reachable from the goal.
    bool Algorithm(RoadPoint* start, RoadPoint* goal) override;
    void ReconstructPath(RoadPoint* start, RoadPoint* goal) override;
    // Labels every point with its route distance to the goal and its next point towards it;
    // nothing when the goal is the one labelled already.
    void RecalculateLabels(RoadPoint* goal);

    bool Qwest() const { return qwest; }
    RoadPoint* CurrentGoal() const { return currentGoal; }
    // Label searches run so far (each walks the whole graph).
    int Searches() const { return searches; }

private:
    float& Distance(RoadPoint* p) const {
        return qwest ? p->DijkstraDistQwest : p->DijkstraDistUser;
    }
    RoadPoint*& Next(RoadPoint* p) const {
        return qwest ? p->NextPointToQwest : p->NextPointToUserpoint;
    }

    RoadPoint* currentGoal = nullptr;
    bool qwest = false;
    int searches = 0;
    BinaryMinHeap<Label> heap;
};

}  // namespace Game::GPS
