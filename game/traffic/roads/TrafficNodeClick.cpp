/*
 * Edits the link list of the picked source node directly, adding or removing at its end.
 * CreateLink needs both picks alive and does nothing otherwise.
 */
#include "game/traffic/roads/TrafficNodeClick.h"

#include "engine/core/Debug.h"

namespace Game::Traffic {

void TrafficNodeClick::CreateLink() {
    Node* source = sourceNode.Get();
    Node* linked = linkedNode.Get();
    if (!source || !linked) return;
    // Only the width set in newLink survives; its target is replaced by the picked node. The link
    // is one-way: the reverse is left to RoadMapPreprocessor::CureNodes.
    newLink.Link = linked;
    source->NodeLinks.push_back(newLink);
    Engine::Debug::Log("New link added in: " + source->Name() + " to: " + linked->Name());
    ClearSources();
}

void TrafficNodeClick::ClearSources() {
    sourceNode.Reset();
    linkedNode.Reset();
    sourceNodeIsSet = false;
    linkedNodeIsSet = false;
    newLink = NodeLink{};
}

void TrafficNodeClick::DeleteLink() {
    Node* source = sourceNode.Get();
    if (!source) return;
    if (source->NodeLinks.empty()) {
        Engine::Debug::Log(source->Name() + " don't have links.");
        return;
    }
    source->NodeLinks.pop_back();
    Engine::Debug::Log("Last link in: " + source->Name() + "was been deleted.");
}

}  // namespace Game::Traffic
