// A point of a baked road or sidewalk graph, its outgoing links, and the graph that owns them.
#pragma once

#include <deque>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace Game::Traffic {

struct RoadPoint;

struct RoadLink {
    RoadPoint* Link = nullptr;
    // Extra sideways offset of every lane of this link from the centre line, for medians and
    // wide roads. [Units: metres]
    float SpacerLineWidth = 0.0f;
};

// Fields in the order of the members of the baked text.
struct RoadPoint {
    // The speed limit of a point without one: the largest finite single.
    static constexpr float NoSpeedLimit = std::numeric_limits<float>::max();

    Engine::Vector3 Point{0.0f};  // [Units: metres, world]
    // Outgoing links; normally every link has a counterpart in the opposite direction.
    std::vector<RoadLink> RoadLinks;
    int LineCount = 0;                // lanes per direction, walking lines on sidewalks
    float SpeedLimit = NoSpeedLimit;  // [Units: km/h]
    float DijkstraDistQwest = 0.0f;   // route distance to the quest target [Units: metres]
    float DijkstraDistUser = 0.0f;    // route distance to the player's own mark [Units: metres]
    RoadPoint* NextPointToQwest = nullptr;
    RoadPoint* NextPointToUserpoint = nullptr;
    // Joins the graph but carries no spawned traffic, and route choice avoids it.
    bool PhantomPoint = false;

    // The spacer width of the first link to that point (the same object); 0 when none.
    float GetSpaceLineWidthToNode(const RoadPoint* toNode) const;
};

// Owns the points of one graph; the links refer to points of the same graph, so the graph has
// cycles and the points never move once made.
class RoadGraph {
public:
    RoadGraph() = default;
    RoadGraph(RoadGraph&&) = default;
    RoadGraph& operator=(RoadGraph&&) = default;
    RoadGraph(const RoadGraph&) = delete;
    RoadGraph& operator=(const RoadGraph&) = delete;

    // The points in file (bake) order.
    std::vector<RoadPoint*> Points;

    // A new point owned by the graph, not yet listed in Points.
    RoadPoint* Make() { return &owned.emplace_back(); }
    // Points made, listed or not.
    size_t OwnedCount() const { return owned.size(); }
    // The points made, in the order they were made.
    const RoadPoint* At(size_t index) const { return &owned[index]; }
    bool Empty() const { return Points.empty(); }
    void Clear() {
        Points.clear();
        owned.clear();
    }

private:
    std::deque<RoadPoint> owned;
};

}  // namespace Game::Traffic
