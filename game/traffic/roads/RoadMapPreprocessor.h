// Bakes authored nodes into road points: one point per linked node, links longer than the
// longest segment split into a chain, the whole written as the baked text.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "game/traffic/roads/Node.h"
#include "game/traffic/roads/RoadPoint.h"

namespace Game::Traffic {

class RoadMapPreprocessor : public Engine::Component {
public:
    // A slot for the bake's text, which the tooling fills.
    std::string serializedMap;

    // Repairs the nodes in place: links to nothing or to the node itself go, and every link
    // gets a reverse link of the same width.
    static void CureNodes(const std::vector<Node*>& nodes);
    // The baked text of the nodes; no array gives the empty text. Run CureNodes first: a link
    // to a node without links has no point to reach and is left out.
    std::string PrebuildRoadPoints(const std::vector<Node*>* nodes);
    // The first pass, depth first from the node (with a stack of its own, not recursion).
    void NodeBypass(Node* node);
    // The second pass: splits the point's long links.
    void RoadPointDistanceBypass(RoadPoint* rp);
    void Rebuild() {}

    // The points of the last bake, in bake order.
    const RoadGraph& BakedPoints() const { return points; }

    // The second pass over a graph made in code rather than from nodes: splits every link of
    // its listed points longer than TrafficManager::NodesMaxDistance, in list order, appending
    // the inserted points to the list.
    static void SplitLongLinks(RoadGraph& graph);

private:
    RoadGraph points;
    std::unordered_set<const Node*> usedNodes;
    std::unordered_set<const RoadPoint*> usedRPs;
    std::unordered_map<const Node*, RoadPoint*> nodeToPoints;
    // The node points in creation order.
    std::vector<RoadPoint*> nodePoints;
};

}  // namespace Game::Traffic
