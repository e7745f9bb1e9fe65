// The GPS's geometry on the road graph: a per-sector index of the road points, the nearest point
// or road segment to a position, and the route polyline from a route finder's path.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "game/traffic/gps/PathFinderAlgorithm.h"
#include "game/traffic/roads/RoadPoint.h"

namespace Game::GPS {

class GPSLine;

// A polyline of world positions; none when there is no route.
using PositionsArray = std::optional<std::vector<Engine::Vector3>>;

class GPSCalculator {
public:
    // Builds the sector index from the grid of the scene's sector manager.
    static void Init(const std::vector<RoadPoint*>& roadPointsArray);
    // The line's polyline from the player to its target, advanced or simple.
    static void CalculatePath(const Engine::Vector3& playerPos, GPSLine& gpsLine,
                              bool advancedLogic);
    // The route between the road points nearest to the two positions.
    static void CalculateSimplePath(const Engine::Vector3& playerPos,
                                    const Engine::Vector3& targetPos, PositionsArray& pathArray,
                                    PathFinderAlgorithm& algorithm);
    // The route between the nearest road segments, its ends moved onto the road.
    static void CalculateAdvancedPath(const Engine::Vector3& playerPos,
                                      const Engine::Vector3& targetPos, PositionsArray& pathArray,
                                      PathFinderAlgorithm& algorithm);

    static RoadPoint* GetNearestNodeGivenRoads(const Engine::Vector3& targetPos);
    static RoadPoint* GetNearestNodeBySectors(const Engine::Vector3& targetPos);
    static RoadPoint* GetNearestNodeInSector(const Engine::Vector3& targetPos, int sector);
    static RoadPoint* GetNearestNodeInSectorsList(const Engine::Vector3& targetPos,
                                                  const std::vector<int>& sectorsList);
    static RoadPoint* GetNearestNodeInList(const Engine::Vector3& targetPos,
                                           const std::vector<RoadPoint*>& nodeList);
    static std::vector<RoadPoint*> GetNodesInRadiusBySectors(const Engine::Vector3& centerPos,
                                                             float radius);
    static std::vector<RoadPoint*> GetNodesInRadiusByArrayTraversal(
        const Engine::Vector3& centerPos, float radius);
    static RoadPoint* GetNearestNodeByArrayTraversal(const Engine::Vector3& targetPos);

    // The positions of the path, turned round unless the finder lists it inverted, with an
    // empty slot at each end for the caller; none for no path.
    static PositionsArray ConvertPathToPositionsArray(const std::vector<RoadPoint*>* path,
                                                      const PathFinderAlgorithm& algorithm);
    // The foot of the target on the road through the closest point (the road's other end goes
    // to secondRoadNode, null when no road leaves towards the target).
    static Engine::Vector3 CalculateNearestPointOfRoad(const Engine::Vector3& target,
                                                       RoadPoint* closestRoadNode,
                                                       RoadPoint*& secondRoadNode);
    static bool IsPointOppositeRoad(const Engine::Vector3& point, RoadPoint* closestNode,
                                    RoadPoint*& otherEndOfRoad);
    static bool PlayerAndTargetOnSameRoad(const RoadPoint* closestNodeToPlayer,
                                          const RoadPoint* secondClosestNodeToPlayer,
                                          const RoadPoint* closestNodeTarget,
                                          const RoadPoint* secondClosestNodeTarget);
    static float DistanceBetweenPointAndLine(const Engine::Vector3& point,
                                             const Engine::Vector3& pointOnLineA,
                                             const Engine::Vector3& pointOnLineB);
    static float DistanceBetweenPointAndSegment(const Engine::Vector3& point,
                                                const Engine::Vector3& segmentEndA,
                                                const Engine::Vector3& segmentEndB);
    static bool IsThePointBetweenSegmentEnds(const Engine::Vector3& point,
                                             const Engine::Vector3& segmentEndA,
                                             const Engine::Vector3& segmentEndB);

    // Positions closer than this (squared) are the same. [Units: square metres]
    static constexpr float SamePositionSqr = 1e-10f;
    static bool Same(const Engine::Vector3& a, const Engine::Vector3& b);

    static float MaxRadiusForRoadsSearch() { return maxRadiusForRoadsSearch; }

private:
    static std::vector<RoadPoint*> roadPoints;
    static float maxRadiusForRoadsSearch;
    static std::unordered_map<int, std::vector<RoadPoint*>> roadPointsMap;
    static float sectorSize;
    static int sectorLineCount;
};

}  // namespace Game::GPS
