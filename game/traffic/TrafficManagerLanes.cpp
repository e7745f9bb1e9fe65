// Lanes on the links of the baked graphs, route choice at their ends and nearest points.
#include "engine/core/Random.h"
#include "game/core/world/SectorManager.h"
#include "game/traffic/TrafficManager.h"

namespace Game::Traffic {

namespace {

// The Y axis points up. A cross product with it lies flat, so lanes are offset level with the
// ground even where a link climbs.
constexpr Engine::Vector3 Up{0.0f, 1.0f, 0.0f};

// Two points at the same place give a zero direction here, where plain division would give NaN and
// spread it into the lane ends.
Engine::Vector3 Unit(const Engine::Vector3& v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : Engine::Vector3{0.0f};
}

// One end of a lane: pulled back at junctions, offset to the right of travel and lifted.
struct LaneShape {
    // Metres for each lane of the junction point: CrossRoadShift multiplies it by that point's
    // LineCount.
    float pullBack;
    float width;
    float lift;
};

void Lane(const RoadPoint& from, const RoadPoint& to, int line, float spacer, const LaneShape& s,
          Engine::Vector3& startLine, Engine::Vector3& endLine) {
    const Engine::Vector3 dir = Unit(to.Point - from.Point);
    const Engine::Vector3 sTo = TrafficManager::CrossRoadShift(to, dir, s.pullBack);
    const Engine::Vector3 sFrom = TrafficManager::CrossRoadShift(from, dir, s.pullBack);
    float rTo = 1.0f;
    float rFrom = 1.0f;
    const Engine::Vector3 nTo = TrafficManager::LineNormal(to, from, rTo);
    const Engine::Vector3 nFrom = TrafficManager::LineNormal(from, to, rFrom);
    // Measured to the middle of the lane, hence the half: with a width of 3, lane 1 runs 1.5 m and
    // lane 2 runs 4.5 m from the centre line, before the spacer.
    const float offset = s.width * (static_cast<float>(line) - 0.5f);
    // LineNormal looks from the far point to its own, so on a straight link the normals of the two
    // ends are opposite. Subtracting here and adding below puts both ends on the same side: for
    // travel along +Z, nTo is -X and nFrom is +X, and both ends move towards +X. The bend factor
    // widens the lane offset but not the spacer.
    endLine = to.Point - sTo - (nTo * offset * rTo + nTo * spacer) + Up * s.lift;
    startLine = from.Point + sFrom + (nFrom * offset * rFrom + nFrom * spacer) + Up * s.lift;
}

// Compares squared distances, which gives the same order without a root. Of equally near points
// the first in the list wins, and an empty list gives null. The list must hold no null points.
RoadPoint* Nearest(const std::vector<RoadPoint*>& points, const Engine::Vector3& pos) {
    RoadPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (RoadPoint* p : points) {
        const Engine::Vector3 d = p->Point - pos;
        const float distance = glm::dot(d, d);
        if (!best || distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

Engine::Vector3 TrafficManager::CrossRoadShift(const RoadPoint& atPoint,
                                               const Engine::Vector3& lineDirection,
                                               float shiftValue) {
    // A point of one or two links is a dead end or a plain run, where lanes must reach the point
    // itself to join up.
    if (atPoint.RoadLinks.size() <= 2) return Engine::Vector3{0.0f};
    return lineDirection * shiftValue * static_cast<float>(atPoint.LineCount);
}

Engine::Vector3 TrafficManager::LineNormal(const RoadPoint& normalPoint,
                                           const RoadPoint& oppositePoint, float& turnRadius) {
    const Engine::Vector3 d = Unit(normalPoint.Point - oppositePoint.Point);
    if (normalPoint.RoadLinks.size() == 2) {
        // The neighbour on the other side of this point, found by address; the bend is measured
        // between it and oppositePoint.
        const RoadPoint* other = normalPoint.RoadLinks[0].Link == &oppositePoint
                                     ? normalPoint.RoadLinks[1].Link
                                     : normalPoint.RoadLinks[0].Link;
        if (other) {
            const Engine::Vector3 a = d;
            const Engine::Vector3 b = Unit(other->Point - normalPoint.Point);
            const Engine::Vector3 sum = a + b;
            // A route that doubles back on itself has no bend to widen: its lanes stay
            // straight rather than take a direction of zero length.
            if (glm::dot(sum, sum) > 1e-12f) {
                // The length is 0 on a straight run, so the factor stays 1; a right angle gives
                // about 1.41, and a near reversal comes close to 2.
                turnRadius = std::max(1.0f, glm::length(a - b));
                // The normal halves the bend. Seen from the next link the sum only changes sign,
                // so the end of a lane and the start of its continuation get the same sideways
                // offset.
                return glm::cross(Unit(sum), Up);
            }
        }
    }
    turnRadius = 1.0f;
    return glm::cross(d, Up);
}

// A link may be stored at one point or at both, and each side has its own width. Widths of 2 and 4
// give 3, a width on one side only counts whole, and unlinked points give 0. The order of the
// arguments doesn't matter.
float TrafficManager::CalculateSpacerLineWidth(const RoadPoint& firsPoint,
                                               const RoadPoint& secondPoint) {
    const RoadLink* w1 = nullptr;
    const RoadLink* w2 = nullptr;
    for (const RoadLink& l : firsPoint.RoadLinks)
        if (l.Link == &secondPoint) {
            w1 = &l;
            break;
        }
    for (const RoadLink& l : secondPoint.RoadLinks)
        if (l.Link == &firsPoint) {
            w2 = &l;
            break;
        }
    if (w1 && w2) return (w1->SpacerLineWidth + w2->SpacerLineWidth) / 2.0f;
    if (w1) return w1->SpacerLineWidth;
    if (w2) return w2->SpacerLineWidth;
    return 0.0f;
}

void TrafficManager::CalcTargetPoint(const RoadPoint& from, const RoadPoint& to, int line,
                                     Engine::Vector3& startLine, Engine::Vector3& endLine) const {
    // With lanes of 3 m the pull-back is 6 m per junction lane, so a junction of two lanes stops
    // cars 12 m short of its point.
    Lane(from, to, line, CalculateSpacerLineWidth(from, to),
         {2.0f * RoadLineSize, RoadLineSize, LinePointUpShift}, startLine, endLine);
}

void TrafficManager::CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int line,
                                             Engine::Vector3& startLine,
                                             Engine::Vector3& endLine) const {
    Lane(from, to, line, CalculateSpacerLineWidth(from, to),
         {SideWalkLineSize, SideWalkLineSize, 0.0f}, startLine, endLine);
}

int TrafficManager::LinkLineCount(const RoadPoint& from, const RoadPoint& to) {
    const bool fromJunction = from.RoadLinks.size() > 2, toJunction = to.RoadLinks.size() > 2;
    // Between a junction of three lanes and a street point of one lane, both directions get one
    // lane.
    if (fromJunction != toJunction) return std::min(from.LineCount, to.LineCount);
    return to.LineCount;
}

void TrafficManager::GetNextRoute(RoadPoint*& from, RoadPoint*& to, int& line) const {
    const int n = static_cast<int>(to->RoadLinks.size());
    if (n == 0) return;  // nowhere to go: a point without links is no route end
    // The upper bound is exclusive, as the result is used directly as an index.
    int i = Engine::Random::Range(0, n);
    RoadPoint* next = to->RoadLinks[static_cast<size_t>(i)].Link;
    // Steps past the way back. With a single link (0 + 1) % 1 is 0 again, so a dead end turns the
    // traveller round.
    if (next == from) next = to->RoadLinks[static_cast<size_t>((i + 1) % n)].Link;
    if (next && next->PhantomPoint) {
        // Turning back is the fallback; the loop replaces it with the first open way that isn't a
        // phantom.
        next = from;
        for (const RoadLink& l : to->RoadLinks)
            if (l.Link && l.Link != from && !l.Link->PhantomPoint) {
                next = l.Link;
                break;
            }
    }
    // A link without a target also sends the traveller back.
    if (!next) next = from;
    from = to;
    to = next;
    const int lanes = LinkLineCount(*from, *to);
    // A new lane is drawn where the road gains lanes or where from is not a plain two-link point.
    // Elsewhere the lane is kept, so the traveller doesn't cross over in mid-street, and only cut
    // to what exists: lane 2 becomes 1 on a link of one lane.
    if (from->LineCount < lanes || from->RoadLinks.size() != 2)
        line = Engine::Random::Range(1, lanes + 1);
    else
        line = std::min(line, lanes);
}

RoadPoint* TrafficManager::BestDestinationPoint(const RoadPoint& point) const {
    const int n = static_cast<int>(point.RoadLinks.size());
    if (n == 0) return nullptr;
    // The only neighbour is returned even when it is a phantom point, as there is no other to
    // choose.
    if (n == 1) return point.RoadLinks[0].Link;
    const int i = Engine::Random::Range(0, n);
    RoadPoint* target = point.RoadLinks[static_cast<size_t>(i)].Link;
    if (target && target->PhantomPoint)
        target = point.RoadLinks[static_cast<size_t>((i + 1) % n)].Link;
    // May be null when the link has no target, so callers must test the result even for a point
    // that has links.
    return target;
}

// Looks at one sector's list only: a point just across the sector border is not found even if it
// is nearer. The full searches below have no such limit but walk the whole graph.
RoadPoint* TrafficManager::FindClosestPedestrianPoint(const Engine::Vector3& pos) const {
    const std::vector<RoadPoint*>* points =
        SectorSidewalkPoints(SectorManager::Instance().GetSector(pos));
    return points ? Nearest(*points, pos) : nullptr;
}

RoadPoint* TrafficManager::FindClosestRoadPointFullSearch(const Engine::Vector3& pos) const {
    return Nearest(roadGraph.Points, pos);
}

RoadPoint* TrafficManager::FindClosestPedestrianPointFullSearch(const Engine::Vector3& pos) const {
    return Nearest(sidewalkGraph.Points, pos);
}

}  // namespace Game::Traffic
