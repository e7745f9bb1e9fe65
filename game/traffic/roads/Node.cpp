/*
 * Looks up a node's outgoing links by walking the list and comparing target pointers.
 */
#include "game/traffic/roads/Node.h"

namespace Game::Traffic {

std::vector<Node*> Node::GetLinkedNodesList() const {
    std::vector<Node*> nodes;
    nodes.reserve(NodeLinks.size());
    // Nothing is skipped, so an index here matches the same index in NodeLinks.
    for (const NodeLink& link : NodeLinks) nodes.push_back(link.Link.Get());
    return nodes;
}

float Node::GetSpaceLineWidthToNode(const Node* toNode) const {
    for (const NodeLink& link : NodeLinks)
        if (link.Link.Get() == toNode) return link.SpacerLineWidth;
    return 0.0f;
}

NodeLink* NodeHelper::FindLink(std::vector<NodeLink>& linkList, const Node* exampleNode) {
    for (auto it = linkList.rbegin(); it != linkList.rend(); ++it)
        if (it->Link.Get() == exampleNode) return &*it;
    return nullptr;
}

}  // namespace Game::Traffic
