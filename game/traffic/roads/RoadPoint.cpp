/*
 * Finds a link's width by scanning the outgoing links in order and comparing target pointers.
 */
#include "game/traffic/roads/RoadPoint.h"

namespace Game::Traffic {

float RoadPoint::GetSpaceLineWidthToNode(const RoadPoint* toNode) const {
    for (const RoadLink& link : RoadLinks)
        if (link.Link == toNode) return link.SpacerLineWidth;
    return 0.0f;
}

}  // namespace Game::Traffic
