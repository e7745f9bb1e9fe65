// The traffic and pedestrian population of the game scene: the two baked graphs filed by
// sector, lanes and route choice on them, nearest-point queries, the population limits and the
// spawn timer of the transformer cars.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/traffic/roads/RoadPoint.h"

namespace Game::Traffic {

class TrafficManager : public Engine::Component {
public:
    // [Units: metres] lift of car lanes above the graph.
    static constexpr float LinePointUpShift = 0.5f;
    // [Units: metres] the longest segment the baker leaves unsplit.
    static constexpr float NodesMaxDistance = 50.0f;
    // [Units: seconds] from waking to loading the graphs.
    static constexpr float StartDelay = 10.0f;

    float RoadLineSize = 3.0f;      // [Units: metres] road lane width
    float SideWalkLineSize = 0.3f;  // [Units: metres] sidewalk line width
    // Target numbers of spawned cars and pedestrians, written by the quality settings.
    int MaxCountVehicles = 0;
    int MaxCountPedestrians = 0;
    // The baked road and sidewalk graphs: files of the content's data; empty when missing.
    std::string SerializedMapForVehicle;
    std::string SerializedMapForPedestrian;
    // [Units: seconds of game time] of the last transformer car spawned.
    float lastTransformerSpawnTime = 0.0f;

    // Fails with "TrafficManager is not initialized" when none has woken.
    static TrafficManager& Instance();

    // True once the deferred start has loaded the graphs.
    bool Awaked() const { return awaked; }
    void SetAwaked(bool value) { awaked = value; }

    // The transformer cars' spawn timer starts again now.
    void ResetTransformersSpawnTime();
    // Both population targets become the value truncated to an integer.
    void ChangeTrafficDensity(float value);

    // The deferred start's loading: reads both graphs and files their points by sector. A
    // missing or unreadable graph is logged and left empty.
    void LoadGraphs();
    // Takes the graph over and files its points by sector.
    void SetRoadGraph(RoadGraph graph);
    void SetSidewalkGraph(RoadGraph graph);

    // --- Lanes and routes (lanes are numbered from 1 next to the centre line; traffic keeps
    // right)

    // The start and end of car lane `line` on the link from -> to.
    void CalcTargetPoint(const RoadPoint& from, const RoadPoint& to, int line,
                         Engine::Vector3& startLine, Engine::Vector3& endLine) const;
    // The same for a sidewalk line.
    void CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int line,
                                 Engine::Vector3& startLine, Engine::Vector3& endLine) const;
    // The pull-back at a junction (a point of three or more links); zero elsewhere.
    static Engine::Vector3 CrossRoadShift(const RoadPoint& atPoint,
                                          const Engine::Vector3& lineDirection, float shiftValue);
    // The sideways unit direction at normalPoint on its link to oppositePoint; the bend's
    // widening factor (1 on straight runs, up to 2) goes to turnRadius.
    static Engine::Vector3 LineNormal(const RoadPoint& normalPoint, const RoadPoint& oppositePoint,
                                      float& turnRadius);
    // The spacer width of the pair of links between the two points.
    static float CalculateSpacerLineWidth(const RoadPoint& firsPoint, const RoadPoint& secondPoint);
    // Moves a route one link on at the end of the current one: a random next link, never back
    // unless it is a dead end, never into a phantom point while another way exists.
    void GetNextRoute(RoadPoint*& from, RoadPoint*& to, int& line) const;
    // A random first destination from the point (null for a point without links).
    RoadPoint* BestDestinationPoint(const RoadPoint& point) const;

    // The nearest sidewalk point of the position's own sector; null when it has none.
    RoadPoint* FindClosestPedestrianPoint(const Engine::Vector3& pos) const;
    // The nearest of all road (sidewalk) points; null when there are none.
    RoadPoint* FindClosestRoadPointFullSearch(const Engine::Vector3& pos) const;
    RoadPoint* FindClosestPedestrianPointFullSearch(const Engine::Vector3& pos) const;

    // All points in file order, and by sector (sector -1 holds those outside the grid).
    const std::vector<RoadPoint*>& RoadPoints() const { return roadGraph.Points; }
    const std::vector<RoadPoint*>& SidewalkPoints() const { return sidewalkGraph.Points; }
    const std::vector<RoadPoint*>* SectorRoadPoints(int sector) const;
    const std::vector<RoadPoint*>* SectorSidewalkPoints(int sector) const;

    // Editor maintenance: every child node's older links become links of no width.
    void ProblemFixer();

    void Awake() override;

private:
    using SectorPoints = std::unordered_map<int, std::vector<RoadPoint*>>;
    static RoadGraph LoadGraph(const std::string& file, const char* missing);
    static void File(RoadGraph& graph, SectorPoints& sectors);
    void DeferredStart();

    static Engine::Ref<TrafficManager> instance;

    bool awaked = false;
    RoadGraph roadGraph;
    RoadGraph sidewalkGraph;
    SectorPoints sectorToRoadPoints;
    SectorPoints sectorToSidewalkPoints;
};

}  // namespace Game::Traffic
