// The authoring tool that links and unlinks road nodes picked in the editor; nothing at play
// time.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/traffic/roads/Node.h"

namespace Game::Traffic {

class TrafficNodeClick : public Engine::Component {
public:
    bool isWork = false;
    Engine::Ref<Node> sourceNode;
    Engine::Ref<Node> linkedNode;
    bool sourceNodeIsSet = false;
    bool linkedNodeIsSet = false;
    NodeLink newLink;
    // Captions of the tool's buttons.
    std::string linkNodes;
    std::string clearNodes;
    std::string deleteLink;

    // Links the source to the linked node with the width of newLink, then clears both.
    void CreateLink();
    void ClearSources();
    // Removes the source's last link.
    void DeleteLink();
};

}  // namespace Game::Traffic
