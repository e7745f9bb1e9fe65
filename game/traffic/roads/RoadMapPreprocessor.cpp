/*
 * Builds the graph in two passes over the points member. NodeBypass walks nodes depth first and
 * records each one's point in nodeToPoints, through which links to nodes already visited are
 * resolved. SplitLinks then replaces long links by chains of new points, working from one end and
 * redirecting the reverse link as well. PrebuildRoadPoints runs both passes and writes the text,
 * while SplitLongLinks applies the second alone to a graph made elsewhere.
 */
#include "game/traffic/roads/RoadMapPreprocessor.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/roads/RoadGraphText.h"

namespace Game::Traffic {

namespace {

bool HasLinks(const Node* node) {
    return node && !node->NodeLinks.empty();
}

// Splits the links of rp longer than the longest segment; `used` holds the points whose links
// are done, inserted points included.
void SplitLinks(RoadPoint* rp, RoadGraph& graph, std::unordered_set<const RoadPoint*>& used) {
    if (!used.insert(rp).second) return;
    for (size_t i = 0; i < rp->RoadLinks.size(); ++i) {
        RoadPoint* to = rp->RoadLinks[i].Link;
        // A finished point has already handled its own link back to rp; taking the pair again
        // would lay a second chain.
        if (!to || used.contains(to)) continue;
        const float d = glm::distance(rp->Point, to->Point);
        // Written as a negation so that a NaN distance is skipped too and never reaches the cast
        // below.
        if (!(d > TrafficManager::NodesMaxDistance)) continue;
        // Cuts the link into n + 1 equal pieces: with a maximum of 50, a link of 120 gives n = 2
        // and three steps of 40.
        const int n = static_cast<int>(d / TrafficManager::NodesMaxDistance);
        const float step = d / static_cast<float>(n + 1);
        const Engine::Vector3 direction = (to->Point - rp->Point) / d;
        // Read before either end is relinked, as the lookup goes by target pointer. Widths 2 and 4
        // give 3 for the whole chain; an absent reverse link counts as 0.
        const float w = (to->GetSpaceLineWidthToNode(rp) + rp->GetSpaceLineWidthToNode(to)) / 2.0f;
        RoadPoint* first = nullptr;
        RoadPoint* previous = rp;
        for (int k = 1; k <= n; ++k) {
            RoadPoint* q = graph.Make();
            q->Point = rp->Point + direction * step * static_cast<float>(k);
            q->LineCount = rp->LineCount;
            q->PhantomPoint = rp->PhantomPoint || to->PhantomPoint;
            // Slot 0 leads back and slot 1 forward; the next round fills the forward slot, or the
            // line after the loops for the last point.
            q->RoadLinks = {RoadLink{previous, w}, RoadLink{nullptr, w}};
            if (previous != rp) previous->RoadLinks[1].Link = q;
            if (!first) first = q;
            graph.Points.push_back(q);
            used.insert(q);
            previous = q;
        }
        rp->RoadLinks[i] = RoadLink{first, w};
        // The reverse link enters the chain at its far end, the last inserted point; only the
        // first match is redirected.
        for (RoadLink& back : to->RoadLinks)
            if (back.Link == rp) {
                back = RoadLink{previous, w};
                break;
            }
        previous->RoadLinks[1].Link = to;
    }
}

}  // namespace

void RoadMapPreprocessor::CureNodes(const std::vector<Node*>& nodes) {
    for (Node* node : nodes) {
        if (!node) continue;
        std::vector<size_t> remove;
        for (size_t j = 0; j < node->NodeLinks.size(); ++j) {
            Node* target = node->NodeLinks[j].Link.Get();
            if (!target || target == node) {
                remove.push_back(j);
                continue;
            }
            const std::vector<Node*> back = target->GetLinkedNodesList();
            // The target differs from node here, so this push can't move the list being walked.
            if (std::find(back.begin(), back.end(), node) == back.end())
                target->NodeLinks.push_back(NodeLink{node, node->NodeLinks[j].SpacerLineWidth});
        }
        // Erased from the back so that the remaining indices stay valid: of 1 and 3, 3 goes first.
        for (auto it = remove.rbegin(); it != remove.rend(); ++it)
            node->NodeLinks.erase(node->NodeLinks.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

std::string RoadMapPreprocessor::PrebuildRoadPoints(const std::vector<Node*>* nodes) {
    if (!nodes) return {};
    usedNodes.clear();
    nodeToPoints.clear();
    nodePoints.clear();
    points.Clear();
    for (Node* node : *nodes) NodeBypass(node);
    usedRPs.clear();
    // Starts only once all nodes are linked, since splitting looks at both directions. It walks
    // nodePoints because SplitLinks appends to points.Points, which would invalidate iteration
    // over that list.
    for (RoadPoint* rp : nodePoints) RoadPointDistanceBypass(rp);
    return RoadGraphText::Write(points.Points);
}

void RoadMapPreprocessor::NodeBypass(Node* start) {
    if (!HasLinks(start) || usedNodes.contains(start)) return;
    // One frame per node being baked: its point and the next of its targets to link.
    struct Frame {
        Node* node;
        RoadPoint* point;
        std::vector<Node*> targets;
        size_t next;
    };
    std::vector<Frame> stack;
    auto begin = [&](Node* node) {
        usedNodes.insert(node);
        RoadPoint* p = points.Make();
        p->Point = node->GetTransform().Position();
        p->LineCount = node->LineCount;
        p->PhantomPoint = node->PhantomPoint;
        p->SpeedLimit = node->SpeedLimit == Engine::Mathf::Infinity ? RoadPoint::NoSpeedLimit
                                                                    : node->SpeedLimit;
        // One slot per link, so f.next indexes targets and RoadLinks alike; empty slots must stay
        // until the node is finished.
        p->RoadLinks.resize(node->NodeLinks.size());
        points.Points.push_back(p);
        // Registered before its targets are visited, so a cycle back to this node finds the point.
        nodeToPoints.emplace(node, p);
        nodePoints.push_back(p);
        stack.push_back({node, p, node->GetLinkedNodesList(), 0});
    };
    begin(start);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.targets.size()) {
            // Links to nodes that bake to nothing can't be made: they leave their slot.
            std::erase_if(f.point->RoadLinks, [](const RoadLink& l) { return !l.Link; });
            stack.pop_back();
            continue;
        }
        Node* target = f.targets[f.next];
        if (HasLinks(target) && !usedNodes.contains(target)) {
            begin(target);  // invalidates f; the slot is set when the loop comes back here
            continue;
        }
        auto it = nodeToPoints.find(target);
        if (it != nodeToPoints.end()) {
            f.point->RoadLinks[f.next] =
                RoadLink{it->second, f.node->GetSpaceLineWidthToNode(target)};
        } else {
            Engine::Debug::LogWarning("Road node '" + f.node->Name() +
                                      "' links to a node without links; the link is left out");
        }
        ++f.next;
    }
}

void RoadMapPreprocessor::RoadPointDistanceBypass(RoadPoint* rp) {
    SplitLinks(rp, points, usedRPs);
}

void RoadMapPreprocessor::SplitLongLinks(RoadGraph& graph) {
    std::unordered_set<const RoadPoint*> used;
    // A copy, as SplitLinks appends to graph.Points while the loop runs.
    const std::vector<RoadPoint*> listed = graph.Points;
    for (RoadPoint* rp : listed) SplitLinks(rp, graph, used);
}

}  // namespace Game::Traffic
