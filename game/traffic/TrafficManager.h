// The traffic and pedestrian population of the game scene: the two baked graphs filed by
// sector, lanes and route choice on them, nearest-point queries, the population limits and the
// spawn timer of the transformer cars.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/util/SlowUpdateProc.h"
#include "game/traffic/roads/RoadPoint.h"
#include "game/traffic/spawn/PrefabDistribution.h"

namespace Engine {
class Collider;
}

namespace Game::Enemy {
class BaseNPC;
}

namespace Game::Vehicle {
class Autopilot;
class DrivableVehicle;
}  // namespace Game::Vehicle

namespace Game::Traffic {

class CivilianWeightObject;
class TrafficDriver;
class VehicleDriversWeight;

class TrafficManager : public Engine::Component {
public:
    // [Units: metres] lift of car lanes above the graph.
    static constexpr float LinePointUpShift = 0.5f;
    // [Units: metres] the longest segment the baker leaves unsplit.
    static constexpr float NodesMaxDistance = 50.0f;
    // [Units: seconds] from waking to loading the graphs.
    static constexpr float StartDelay = 10.0f;
    // [Units: seconds] between two top-ups of the population.
    static constexpr float SlowUpdatePeriod = 0.5f;
    // [Units: metres] a pedestrian's spot must be clear of blocking colliders.
    static constexpr float PedestrianSpotClearance = 2.0f;
    // Copies a pool starts with: the markers' pedestrians, and every other spawned object.
    static constexpr int MarkerPoolCount = 2;
    static constexpr int PoolCount = 5;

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
    // Layers whose colliders block a spawn spot.
    int32_t CollisionDetectionLayes = 0;
    // Parent of the district markers that give each sector its pedestrian mix.
    Engine::Ref<Engine::SceneObject> CiviliansWeightPoints;
    // Logs the pedestrian mix of every sector at the start.
    bool DebugShowLines = false;
    // The driver of civil cars, the civil car templates and which seated driver each gets.
    Engine::Ref<TrafficDriver> TrafficDriverPrefab;
    std::vector<Engine::Ref<Game::Vehicle::DrivableVehicle>> VehiclesPrefab;
    Engine::Ref<Game::Traffic::VehicleDriversWeight> VehicleDriversWeight;
    // The drivers of police and transformer cars, and their car templates; cars only pooled in
    // advance for the player.
    Engine::Ref<Game::Vehicle::Autopilot> AutopilotPrefab;
    Engine::Ref<Game::Vehicle::Autopilot> TransformerAutopilotPrefab;
    std::vector<Engine::Ref<Game::Vehicle::DrivableVehicle>> CopVehiclesPrefab;
    std::vector<Engine::Ref<Game::Vehicle::DrivableVehicle>> TransformerVehiclesPrefab;
    std::vector<Engine::Ref<Game::Vehicle::DrivableVehicle>> OnlyPlayerVehicles;
    // [Limits: 0 <= value] [Units: seconds] between police spawns.
    float CopsSpawnCooldown = 1.0f;
    // [Limits: 0 <= value] police cars allowed per wanted star.
    int CopsPerStar = 1;
    // [Units: seconds] between transformer spawns; 1 while the player is in a fast-spawn area.
    float TransformerSpawnCooldown = 0.0f;
    // Transformer cars allowed from level 17 on; kept a multiple of 3.
    int TransformersMaxCountOnHighLevel = 3;

    // A spawner of the spawn search: true when something was spawned at the point.
    using SpawnAtPoint = bool (TrafficManager::*)(RoadPoint& point);

    // Fails with "TrafficManager is not initialized" when none has woken.
    static TrafficManager& Instance();

    // True once the deferred start has loaded the graphs.
    bool Awaked() const { return awaked; }
    void SetAwaked(bool value) { awaked = value; }

    // The transformer cars' spawn timer starts again now.
    void ResetTransformersSpawnTime();
    // The transformer cars allowed at the player's level: a third of the high-level cap up to
    // level 8, two thirds up to 16, all of it above. Set: the cap, down to a multiple of 3.
    int TransformersMaxCount() const;
    void SetTransformersMaxCount(int value);
    // The police and transformer slots; the autopilots keep them too.
    void TakeCopVehicleSlot() { ++currentCopsVehicleCount; }
    void FreeCopVehicleSlot() { --currentCopsVehicleCount; }
    void TakeTransformerVehicleSlot() { ++currentTransformersCount; }
    void FreeTransformerVehicleSlot() { --currentTransformersCount; }
    // The slow update's last step: the transformer cooldown is 1 s in a fast-spawn area.
    void UpdateTransformerSpawnRate();
    // The police test of a spawn: the wanted stars from the player's police relation (half its
    // size), a police car per star, one at a time after the cooldown.
    bool CheckCopsSpawn();
    // The police give up on the player: every spawned police pedestrian goes back to its quiet
    // controller. (Police cars leave with their autopilots, which come with them.)
    void CalmDownCops();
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
    // The lanes a way of the link from -> to has: the lane count of the point ahead, but a
    // junction has the lanes of its busiest street, so a link between it and a point of a
    // narrower street has that street's lanes (a car on a second lane there would run on the
    // kerb).
    static int LinkLineCount(const RoadPoint& from, const RoadPoint& to);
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

    // --- Population

    // Spawns up to `countToSpawn` with the spawner at points of the active sectors, never within
    // the dynamic sector size of the viewer nor at phantom points; returns how many.
    int SpawnTraffic(int countToSpawn,
                     const std::unordered_map<int, std::vector<RoadPoint*>>& sectorPoints,
                     SpawnAtPoint spawnAtPoint);
    // A pedestrian of the point's sector's mix at the first clear line start of the point's
    // link; hostile ones go for the player, the others walk.
    bool SpawnPedestrtianAtPoint(RoadPoint& point);
    // A civil car at the first clear lane start of the point's link, its driver set going.
    bool SpawnVehicleAtPoint(RoadPoint& point);
    // A civil car's driver found it out of range: the car goes back to the pool.
    void TrafficVehicleOutOfRange(Game::Vehicle::DrivableVehicle& vehicle, TrafficDriver& driver);
    const std::vector<Engine::Ref<Game::Vehicle::DrivableVehicle>>& SpawnedVehicles() const {
        return spawnedVehicle;
    }
    // Counts a pedestrian that came onto the streets another way (a driver who got out).
    void TakePedestrianSlot(Game::Enemy::BaseNPC* npc);
    void FreePedestrianSlot();
    // Each sector's pedestrian mix from the markers in and around it, or the nearest three.
    void InitDistribution();
    // The population loop's step, every half second once started.
    void SlowUpdate();

    int CurrentPedestrianCount() const { return currentPedestrianCount; }
    int CurrentVehicleCount() const { return currentVehicleCount; }
    int CurrentCopsVehicleCount() const { return currentCopsVehicleCount; }
    int CurrentTransformersCount() const { return currentTransformersCount; }
    int CurrStarsCount() const { return currStarsCount; }
    int MaxCopsVehicle() const { return maxCopsVehicle; }
    const std::vector<Engine::Ref<Game::Enemy::BaseNPC>>& SpawnedNpcs() const {
        return spawnedNpcs;
    }
    // The sector's pedestrian mix; null when it has none.
    const PrefabDistribution* SectorPedestrianDistribution(int sector) const;

    void Awake() override;
    void FixedUpdate() override;

private:
    using SectorPoints = std::unordered_map<int, std::vector<RoadPoint*>>;
    static RoadGraph LoadGraph(const std::string& file, const char* missing);
    static void File(RoadGraph& graph, SectorPoints& sectors);
    void DeferredStart();
    void PreparePools();
    // Fills the pools up front to what the counts can hold at once, whenever a count rose.
    void MakeRoomInPools();
    void OnPedestrianReturned(Engine::SceneObject& object);
    void OnSlotPedestrianReturned(Engine::SceneObject& object);
    void RemoveSpawned(Engine::SceneObject& object);
    // A returned car's handlers, run newest first: its driver, its seated driver, its count.
    void OnCarReturned(Engine::SceneObject& object);
    void OnCarSeatReturned(Engine::SceneObject& object);
    void OnCarDriverReturned(Engine::SceneObject& object);
    void OnTrafficDriverReturned(Engine::SceneObject& object);
    void OnCopAutopilotReturned(Engine::SceneObject& object);
    void OnTransformerAutopilotReturned(Engine::SceneObject& object);
    void OnSeatedDriverReturned(Engine::SceneObject& object);
    // The civil, police or transformer car of this spawn, by the police test and the
    // transformers' timer; a kind without templates or driver gives way to the civil car.
    enum class SpawnKind { Civil, Police, Transformer };
    SpawnKind ChooseSpawnKind();
    bool SpawnCar(SpawnKind kind, Game::Vehicle::DrivableVehicle& prefab, RoadPoint& point,
                  RoadPoint& destination, int lane, const Engine::Vector3& start,
                  const Engine::Vector3& end);

    static Engine::Ref<TrafficManager> instance;

    bool awaked = false;
    RoadGraph roadGraph;
    RoadGraph sidewalkGraph;
    SectorPoints sectorToRoadPoints;
    SectorPoints sectorToSidewalkPoints;

    int currentVehicleCount = 0;
    int currentPedestrianCount = 0;
    int currentCopsVehicleCount = 0;
    int maxCopsVehicle = 0;
    int currStarsCount = 0;
    int currentTransformersCount = 0;
    // [Units: seconds of game time]
    float lastCopsSpawnTime = 0.0f;
    float deffTransformerSpawnTime = 0.0f;
    std::optional<SlowUpdateProc> slowUpdateProc;
    std::vector<CivilianWeightObject*> civilianWeightObjects;
    // A sector's mix is a marker's own distribution or an average kept here.
    std::unordered_map<int, const PrefabDistribution*> sectorToPedestrianDestribution;
    std::deque<PrefabDistribution> averagedDistributions;
    std::vector<Engine::Ref<Game::Enemy::BaseNPC>> spawnedNpcs;
    std::vector<Engine::Ref<Game::Vehicle::DrivableVehicle>> spawnedVehicle;
    std::vector<int> currentActiveSectors;
    // The templates the traffic takes, by the count that bounds how many it holds at once, and
    // the counts the pools were last filled for.
    std::vector<Engine::Ref<Engine::SceneObject>> perCarPools, perWalkerPools, perTransformerPools;
    int roomForVehicles = 0;
    int roomForPedestrians = 0;
    int roomForTransformers = 0;
    std::vector<Engine::Collider*> arrayForOverlapSphereNonAlloc;
};

}  // namespace Game::Traffic
