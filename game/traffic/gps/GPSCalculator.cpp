/*
 * Turns two world positions into a route polyline. Init must run first: it sorts the road points
 * into grid sectors, in static state that all route lines share. CalculatePath then picks a road
 * point near the player and one near the target, lets the line's own finder join them, and lays
 * the result out from the target end to the player end. The simple form doubles the end points,
 * while the advanced form replaces them with feet on the nearest roads. Positions near no road
 * point are served by searching ever wider rings of sectors.
 */
#include "game/traffic/gps/GPSCalculator.h"

#include <cmath>
#include <limits>

#include "game/core/world/SectorManager.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/gps/GPSManager.h"

namespace Game::GPS {

using Engine::Vector3;

std::vector<RoadPoint*> GPSCalculator::roadPoints;
float GPSCalculator::maxRadiusForRoadsSearch = 50.0f;
// Sector number (column + row * sectorLineCount) to the non-null road points in it. The pointers
// are borrowed, so the points must outlive the index.
std::unordered_map<int, std::vector<RoadPoint*>> GPSCalculator::roadPointsMap;
float GPSCalculator::sectorSize = 100.0f;
int GPSCalculator::sectorLineCount = 10;

namespace {

float SqrDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

Vector3 Normalized(const Vector3& v) {
    const float length = glm::length(v);
    // Nearly coincident points give a zero vector instead of a division by zero; dot products with
    // it are 0, which IsPointOppositeRoad reads as no direction.
    return length > 1e-5f ? v / length : Vector3{0.0f};
}

// Column and row of a sector number, truncating towards zero (-1 gives column -1, row 0).
void ColumnRow(int sector, int lineCount, int& column, int& row) {
    // Both callers return early for a line count of zero or less, which keeps this division
    // defined.
    column = sector % lineCount;
    row = sector / lineCount;
}

}  // namespace

bool GPSCalculator::Same(const Vector3& a, const Vector3& b) {
    return SqrDistance(a, b) < SamePositionSqr;
}

void GPSCalculator::Init(const std::vector<RoadPoint*>& roadPointsArray) {
    roadPoints = roadPointsArray;
    maxRadiusForRoadsSearch = Game::Traffic::TrafficManager::NodesMaxDistance;
    const SectorManager& grid = SectorManager::Instance();
    sectorSize = grid.SectorSize;
    sectorLineCount = grid.SectorLineCount;
    roadPointsMap.clear();
    // Null points stay in roadPoints but are left out of the index, so the sector searches can use
    // its entries unchecked.
    for (RoadPoint* p : roadPoints)
        if (p) roadPointsMap[grid.GetSector(p->Point)].push_back(p);
}

void GPSCalculator::CalculatePath(const Vector3& playerPos, GPSLine& gpsLine, bool advancedLogic) {
    if (!gpsLine.PathFinderForLine) {
        gpsLine.PathArray.reset();
        return;
    }
    if (advancedLogic)
        CalculateAdvancedPath(playerPos, gpsLine.TargetPos, gpsLine.PathArray,
                              *gpsLine.PathFinderForLine);
    else
        CalculateSimplePath(playerPos, gpsLine.TargetPos, gpsLine.PathArray,
                            *gpsLine.PathFinderForLine);
}

void GPSCalculator::CalculateSimplePath(const Vector3& playerPos, const Vector3& targetPos,
                                        PositionsArray& pathArray, PathFinderAlgorithm& algorithm) {
    RoadPoint* start = GetNearestNodeBySectors(playerPos);
    RoadPoint* goal = GetNearestNodeBySectors(targetPos);
    PositionsArray arr = ConvertPathToPositionsArray(algorithm.GetPath(start, goal), algorithm);
    if (!arr) {
        pathArray.reset();
        return;
    }
    // The two spare end slots repeat their neighbours: a route G, A, S becomes G, G, A, S, S, so
    // it starts and ends on road points.
    const size_t l = arr->size();
    (*arr)[0] = (*arr)[1];
    (*arr)[l - 1] = (*arr)[l - 2];
    pathArray = std::move(arr);
}

void GPSCalculator::CalculateAdvancedPath(const Vector3& playerPos, const Vector3& targetPos,
                                          PositionsArray& pathArray,
                                          PathFinderAlgorithm& algorithm) {
    RoadPoint* start = GetNearestNodeGivenRoads(playerPos);
    RoadPoint* goal = GetNearestNodeGivenRoads(targetPos);
    PositionsArray arr = ConvertPathToPositionsArray(algorithm.GetPath(start, goal), algorithm);
    if (!arr) {
        pathArray.reset();
        return;
    }
    std::vector<Vector3>& a = *arr;
    const size_t l = a.size();
    RoadPoint* secondP = nullptr;
    const Vector3 playerFoot = CalculateNearestPointOfRoad(playerPos, start, secondP);
    // The last slots are a[l-3] next point, a[l-2] start point, a[l-1] player. If the route's next
    // point is the other end of the player's road, passing through start would mean going back
    // first, so the foot replaces it.
    if (secondP && l >= 3 && Same(secondP->Point, a[l - 3])) a[l - 2] = playerFoot;
    a[l - 1] = playerFoot;
    RoadPoint* secondT = nullptr;
    const Vector3 targetFoot = CalculateNearestPointOfRoad(targetPos, goal, secondT);
    // The mirror case at the target end: a[1] is the goal point and a[2] the one before it on the
    // way from the player.
    if (secondT && l >= 3 && Same(secondT->Point, a[2])) a[1] = targetFoot;
    a[0] = targetFoot;
    // With both on one road and a two-point route, the player's foot has already overwritten a[2],
    // so the comparison above cannot recognise the target's road. Here both inner points give way
    // to the feet, leaving a straight piece between them. A one-point route has a single inner
    // slot, which ends as the target's foot.
    if (PlayerAndTargetOnSameRoad(start, secondP, goal, secondT)) {
        a[l - 2] = playerFoot;
        a[1] = targetFoot;
    }
    pathArray = std::move(arr);
}

RoadPoint* GPSCalculator::GetNearestNodeGivenRoads(const Vector3& targetPos) {
    const std::vector<RoadPoint*> candidates =
        GetNodesInRadiusBySectors(targetPos, maxRadiusForRoadsSearch);
    // No road point in the sectors around: fall back to the ring search, which has no radius.
    if (candidates.empty()) return GetNearestNodeBySectors(targetPos);
    std::vector<const RoadPoint*> visited;
    visited.reserve(candidates.size());
    float best = std::numeric_limits<float>::infinity();
    RoadPoint* bestA = nullptr;
    RoadPoint* bestB = nullptr;
    for (RoadPoint* p : candidates) {
        for (const Game::Traffic::RoadLink& link : p->RoadLinks) {
            // Two points that link to each other share one segment; it is measured from whichever
            // comes first.
            if (!link.Link || std::find(visited.begin(), visited.end(), link.Link) != visited.end())
                continue;
            const float d = DistanceBetweenPointAndSegment(targetPos, p->Point, link.Link->Point);
            if (d < best) {
                best = d;
                bestA = p;
                bestB = link.Link;
            }
        }
        visited.push_back(p);
    }
    // No candidate has a link: the nearest of them stands for the road.
    if (!bestA) return GetNearestNodeInList(targetPos, candidates);
    // The route has to begin at a road point, so the nearer end of the closest segment is
    // returned.
    return SqrDistance(bestA->Point, targetPos) < SqrDistance(bestB->Point, targetPos) ? bestA
                                                                                       : bestB;
}

RoadPoint* GPSCalculator::GetNearestNodeBySectors(const Vector3& targetPos) {
    const int s = SectorManager::Instance().GetSector(targetPos);
    // The first sector or ring holding a point decides, so the result is the nearest within that
    // ring and not necessarily in the whole grid.
    if (RoadPoint* found = GetNearestNodeInSector(targetPos, s)) return found;
    const int n = sectorLineCount;
    if (n <= 0) return nullptr;
    int column0 = 0, row0 = 0;
    ColumnRow(s, n, column0, row0);
    std::vector<int> ring;
    for (int k = 1;; ++k) {
        const int previous = k - 1;
        // Stops once the previous ring lay outside the grid on all four sides. With n = 10, column
        // 3 and row 4, ring 6 still touches column 9, ring 7 is empty, and k = 8 returns null.
        if (column0 - previous < 0 && row0 - previous < 0 && column0 + previous >= n &&
            row0 + previous >= n)
            return nullptr;
        ring.clear();
        auto take = [&](int column, int row) {
            // Columns need their own check: with n = 10, column 10 of row 2 would give 30, which
            // is column 0 of row 3.
            if (column >= 0 && column < n && row >= 0 && row < n) ring.push_back(column + row * n);
        };
        // Two full rows of 2k+1 sectors, then two sides without the corners, so no sector is taken
        // twice: 8 for k = 1.
        for (int c = column0 - k; c <= column0 + k; ++c) take(c, row0 - k);
        for (int c = column0 - k; c <= column0 + k; ++c) take(c, row0 + k);
        for (int r = row0 - k + 1; r <= row0 + k - 1; ++r) take(column0 - k, r);
        for (int r = row0 - k + 1; r <= row0 + k - 1; ++r) take(column0 + k, r);
        if (RoadPoint* found = GetNearestNodeInSectorsList(targetPos, ring)) return found;
    }
}

RoadPoint* GPSCalculator::GetNearestNodeInSector(const Vector3& targetPos, int sector) {
    if (sector < 0 || sector >= sectorLineCount * sectorLineCount) return nullptr;
    auto it = roadPointsMap.find(sector);
    if (it == roadPointsMap.end() || it->second.empty()) return nullptr;
    const std::vector<RoadPoint*>& list = it->second;
    if (list.size() == 1) return list[0];
    RoadPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (RoadPoint* p : list) {
        const float d = SqrDistance(p->Point, targetPos);
        // Taking the first point unconditionally means a sector with points never yields null.
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

RoadPoint* GPSCalculator::GetNearestNodeInSectorsList(const Vector3& targetPos,
                                                      const std::vector<int>& sectorsList) {
    if (sectorsList.empty()) return nullptr;
    if (sectorsList.size() == 1) return GetNearestNodeInSector(targetPos, sectorsList[0]);
    std::vector<RoadPoint*> nearest;
    nearest.reserve(sectorsList.size());
    // Empty sectors add nulls here, which GetNearestNodeInList skips.
    for (int s : sectorsList) nearest.push_back(GetNearestNodeInSector(targetPos, s));
    return GetNearestNodeInList(targetPos, nearest);
}

RoadPoint* GPSCalculator::GetNearestNodeInList(const Vector3& targetPos,
                                               const std::vector<RoadPoint*>& nodeList) {
    if (nodeList.empty()) return nullptr;
    // A sole entry is returned as it is, even when null.
    if (nodeList.size() == 1) return nodeList[0];
    RoadPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (RoadPoint* p : nodeList) {
        if (!p) continue;
        const float d = SqrDistance(p->Point, targetPos);
        if (d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

// Returns the points of all sectors the square of half-side r around c reaches. Distances are not
// checked, so points farther than r are included.
std::vector<RoadPoint*> GPSCalculator::GetNodesInRadiusBySectors(const Vector3& c, float r) {
    std::vector<RoadPoint*> found;
    const int n = sectorLineCount;
    if (n <= 0) return found;
    const SectorManager& grid = SectorManager::Instance();
    const int s = grid.GetSector(c);
    int column0 = 0, row0 = 0;
    ColumnRow(s, n, column0, row0);
    const Vector3 centre = grid.GetSectorCenter(s);
    const float h = sectorSize / 2.0f;
    auto first = [&](float cellLow, float low, int at) {
        const float d = cellLow - low;
        // d is how far the square sticks out of the centre sector. If that is column 4, spanning
        // 400 to 500 with sectors of 100, a low edge of 370 gives d = 30 and column 3, and 270
        // gives d = 130 and column 2.
        return d >= 0.0f ? at - 1 - static_cast<int>(d / sectorSize) : at;
    };
    auto last = [&](float high, float cellHigh, int at) {
        const float d = high - cellHigh;
        return d >= 0.0f ? at + 1 + static_cast<int>(d / sectorSize) : at;
    };
    int firstColumn = first(centre.x - h, c.x - r, column0);
    int lastColumn = last(c.x + r, centre.x + h, column0);
    int firstRow = first(centre.z - h, c.z - r, row0);
    int lastRow = last(c.z + r, centre.z + h, row0);
    // Trims the range to the grid. The inner max and min keep the lower bound at or below the
    // upper one, which std::clamp requires, even when the centre's sector number is outside the
    // grid.
    firstColumn = std::clamp(firstColumn, 0, std::max(column0, 0));
    lastColumn = std::clamp(lastColumn, std::min(column0, n - 1), n - 1);
    firstRow = std::clamp(firstRow, 0, std::max(row0, 0));
    lastRow = std::clamp(lastRow, std::min(row0, n - 1), n - 1);
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row) {
            auto it = roadPointsMap.find(column + row * n);
            if (it != roadPointsMap.end())
                found.insert(found.end(), it->second.begin(), it->second.end());
        }
    return found;
}

std::vector<RoadPoint*> GPSCalculator::GetNodesInRadiusByArrayTraversal(const Vector3& centerPos,
                                                                        float radius) {
    std::vector<RoadPoint*> found;
    for (RoadPoint* p : roadPoints)
        if (p && glm::distance(p->Point, centerPos) <= radius) found.push_back(p);
    return found;
}

RoadPoint* GPSCalculator::GetNearestNodeByArrayTraversal(const Vector3& targetPos) {
    return GetNearestNodeInList(targetPos, roadPoints);
}

PositionsArray GPSCalculator::ConvertPathToPositionsArray(const std::vector<RoadPoint*>* path,
                                                          const PathFinderAlgorithm& algorithm) {
    if (!path) return std::nullopt;
    const size_t count = path->size();
    std::vector<Vector3> arr(count + 2, Vector3{0.0f});
    const bool inverted = algorithm.PathIsInverted();
    // Slots 1 to count are filled: a path S, A, G that is not inverted gives G, A, S in slots 1 to
    // 3 of 5.
    for (size_t i = 0; i < count; ++i) arr[i + 1] = (*path)[inverted ? i : count - 1 - i]->Point;
    return arr;
}

Vector3 GPSCalculator::CalculateNearestPointOfRoad(const Vector3& target,
                                                   RoadPoint* closestRoadNode,
                                                   RoadPoint*& secondRoadNode) {
    secondRoadNode = nullptr;
    if (!closestRoadNode) return target;
    if (!IsPointOppositeRoad(target, closestRoadNode, secondRoadNode))
        return closestRoadNode->Point;
    const Vector3 a = closestRoadNode->Point;
    const Vector3 b = secondRoadNode->Point;
    // Pythagoras gives the distance from a to the foot: for a = (0,0,0), b = (10,0,0) and target
    // (3,0,4), h is 4, t is sqrt(25 - 16) = 3 and the foot is (3,0,0). t is not limited to the
    // road's length; it stays within it while a is the nearer end.
    const float h = DistanceBetweenPointAndLine(target, a, b);
    // Rounding can leave the square a hair below h squared for a target square to the road.
    const float t = std::sqrt(std::max(0.0f, SqrDistance(target, a) - h * h));
    return a + Normalized(b - a) * t;
}

bool GPSCalculator::IsPointOppositeRoad(const Vector3& point, RoadPoint* closestNode,
                                        RoadPoint*& otherEndOfRoad) {
    otherEndOfRoad = nullptr;
    // u and v both point into closestNode, so their dot product is the cosine of the angle between
    // the road and the way to the point. The largest positive one wins: roads at 0.6 and 0.8 give
    // the second. The caller rules out a null node.
    const Vector3 u = Normalized(closestNode->Point - point);
    float best = 0.0f;
    for (const Game::Traffic::RoadLink& link : closestNode->RoadLinks) {
        RoadPoint* l = link.Link;
        if (!l) continue;
        const Vector3 v = Normalized(closestNode->Point - l->Point);
        const float d = glm::dot(u, v);
        if (d > 0.0f && (d > best || !otherEndOfRoad)) {
            otherEndOfRoad = l;
            best = d;
        }
    }
    return otherEndOfRoad != nullptr;
}

bool GPSCalculator::PlayerAndTargetOnSameRoad(const RoadPoint* a, const RoadPoint* b,
                                              const RoadPoint* c, const RoadPoint* d) {
    if (!a || !b || !c || !d) return false;
    return (a == c && b == d) || (a == d && b == c);
}

float GPSCalculator::DistanceBetweenPointAndLine(const Vector3& p, const Vector3& a,
                                                 const Vector3& b) {
    const float length = glm::length(b - a);
    if (!(length > 0.0f)) return glm::length(a - p);
    // The cross product's length is the parallelogram's area; divided by its base it gives the
    // height.
    return glm::length(glm::cross(a - p, b - a)) / length;
}

float GPSCalculator::DistanceBetweenPointAndSegment(const Vector3& p, const Vector3& a,
                                                    const Vector3& b) {
    if (IsThePointBetweenSegmentEnds(p, a, b)) return DistanceBetweenPointAndLine(p, a, b);
    return glm::length(p - (SqrDistance(p, a) < SqrDistance(p, b) ? a : b));
}

bool GPSCalculator::IsThePointBetweenSegmentEnds(const Vector3& p, const Vector3& a,
                                                 const Vector3& b) {
    // Only the nearer end needs testing, since the foot of the point cannot lie past the farther
    // one. For a = (0,0,0), b = (10,0,0) and p = (-2,0,3) the product is -20, so p lies beyond a.
    const bool aNearer = SqrDistance(p, a) < SqrDistance(p, b);
    const Vector3& nearEnd = aNearer ? a : b;
    const Vector3& otherEnd = aNearer ? b : a;
    const Vector3 along = otherEnd - nearEnd;
    const Vector3 towards = p - nearEnd;
    // True sends both degenerate cases to DistanceBetweenPointAndLine, which handles a segment
    // without length and gives 0 for a point on an end.
    if (glm::dot(along, along) == 0.0f || glm::dot(towards, towards) == 0.0f) return true;
    return glm::dot(along, towards) > 0.0f;
}

}  // namespace Game::GPS
