// An authored point of a road or sidewalk graph, with its outgoing links; the baker turns nodes
// into road points.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/traffic/roads/RoadPoint.h"

namespace Game::Traffic {

class Node;

struct NodeLink {
    Engine::Ref<Node> Link;
    // Extra sideways offset of every lane of this link from the centre line. [Units: metres]
    float SpacerLineWidth = 0.0f;
};

class Node : public Engine::Component {
public:
    int LineCount = 1;  // lanes per direction on roads, walking lines on sidewalks
    // [Units: km/h] infinity means no limit.
    float SpeedLimit = Engine::Mathf::Infinity;
    float DebugSize = 10.0f;
    Engine::Color DebugColor{1.0f, 1.0f, 0.0f, 0.5f};
    Engine::Color DebugColorPhantom{1.0f, 0.0f, 0.0f, 0.5f};
    // The older link list, without widths; TrafficManager::ProblemFixer converts it.
    std::vector<Engine::Ref<Node>> Links;
    // The outgoing links, in order.
    std::vector<NodeLink> NodeLinks;
    bool PhantomPoint = false;

    // The targets of NodeLinks, in order (a new list).
    std::vector<Node*> GetLinkedNodesList() const;
    // The width of the first link to that node; 0 when there is none.
    float GetSpaceLineWidthToNode(const Node* toNode) const;
};

// Editor helpers of the node tools.
class NodeHelper : public Engine::Component {
public:
    void CloneNode() {}
    void LinkNodes() {}
    void UnlinkNodes() {}
    // The last link of the list to that node, or null.
    static NodeLink* FindLink(std::vector<NodeLink>& linkList, const Node* exampleNode);
};

}  // namespace Game::Traffic
