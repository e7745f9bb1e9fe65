/*
 * Loads the road and sidewalk graphs, files their points by world sector, and works out the limits
 * on transformers, police cars and traffic density. Start-up has two stages: Awake claims the
 * shared instance, and after StartDelay DeferredStart loads the graphs, prepares the pools and
 * sets awaked last. Both graphs take the same path: text file, graph, then a sector map of
 * pointers to its points, which the sector lookups read. The limits are plain members that the
 * later methods recompute or overwrite.
 */
#include "game/traffic/TrafficManager.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/character/factions/FactionsManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/core/util/GameException.h"
#include "game/core/world/SectorManager.h"
#include "game/traffic/gps/GPSManager.h"
#include "game/traffic/roads/Node.h"
#include "game/traffic/roads/RoadGraphText.h"
#include "game/traffic/spawn/CivilianWeightObject.h"
#include "game/traffic/spawn/FastSpawnArea.h"

namespace Game::Traffic {

Engine::Ref<TrafficManager> TrafficManager::instance;

TrafficManager& TrafficManager::Instance() {
    if (TrafficManager* t = instance.Get()) return *t;
    throw Game::GameException("TrafficManager is not initialized");
}

void TrafficManager::ResetTransformersSpawnTime() {
    lastTransformerSpawnTime = Engine::Time::GetTime();
}

// Gives a third, two thirds or all of the high-level maximum by player level. With a maximum of 6,
// levels up to 8 give 2, levels 9 to 16 give 4, and higher levels give 6.
int TrafficManager::TransformersMaxCount() const {
    int level = 1;
    try {
        level = Game::Character::PlayerInfoManager::Level();
    } catch (const Game::GameException&) {
        // Without the player's values he counts as a beginner.
    }
    const int m = TransformersMaxCountOnHighLevel;
    if (level <= 8) return m / 3;
    if (level > 16) return m;
    return 2 * m / 3;
}

void TrafficManager::SetTransformersMaxCount(int value) {
    // Integer division rounds down to a multiple of 3, so the thirds taken by TransformersMaxCount
    // are exact: 8 becomes 6, and 2 becomes 0.
    TransformersMaxCountOnHighLevel = value / 3 * 3;
}

void TrafficManager::UpdateTransformerSpawnRate() {
    // Needs DeferredStart to have saved the configured cooldown first, since this overwrites
    // TransformerSpawnCooldown itself.
    TransformerSpawnCooldown = FastSpawnArea::PlayerInArea() ? 1.0f : deffTransformerSpawnTime;
}

// Refreshes the star count and police car limit even when the answer is false. It neither restarts
// the cooldown nor counts a new car.
bool TrafficManager::CheckCopsSpawn() {
    float relation = 0.0f;
    try {
        relation =
            Game::Character::CharacterController::FactionsManager::Instance()
                .GetPlayerRelationsValue(Game::Character::CharacterController::Faction::Police);
    } catch (const Game::GameException&) {
        // Without factions nobody is wanted.
    }
    // Two points of relation make one star, with the fraction dropped: -5 gives 2 stars. The sign
    // is lost here, so the return tests the relation itself, and its -2 threshold is where the
    // first star appears.
    currStarsCount = static_cast<int>(std::fabs(relation) * 0.5f);
    maxCopsVehicle = CopsPerStar * currStarsCount;
    return relation <= -2.0f && Engine::Time::GetTime() - lastCopsSpawnTime >= CopsSpawnCooldown &&
           currentCopsVehicleCount < maxCopsVehicle;
}

void TrafficManager::ChangeTrafficDensity(float value) {
    MaxCountVehicles = static_cast<int>(value);
    MaxCountPedestrians = static_cast<int>(value);
}

void TrafficManager::Awake() {
    if (!instance) instance = this;
    InvokeAfter([this] { DeferredStart(); }, StartDelay);
}

void TrafficManager::DeferredStart() {
    if (!instance) instance = this;
    LoadGraphs();
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
    // Cleared first so that the list is empty when there is no marker object.
    civilianWeightObjects.clear();
    if (Engine::SceneObject* markers = CiviliansWeightPoints.Get())
        civilianWeightObjects = markers->GetComponentsInChildren<CivilianWeightObject>(true);
    InitDistribution();
    PreparePools();
    // Keeps the configured cooldown before UpdateTransformerSpawnRate can replace it with 1
    // second.
    deffTransformerSpawnTime = TransformerSpawnCooldown;
    TransformersMaxCountOnHighLevel = TransformersMaxCountOnHighLevel / 3 * 3;
    MakeRoomInPools();
    awaked = true;
}

void TrafficManager::LoadGraphs() {
    SetRoadGraph(LoadGraph(SerializedMapForVehicle, "Missing SerializedMapForVehicle"));
    if (!SerializedMapForVehicle.empty())
        if (Game::GPS::GPSManager* gps = Game::GPS::GPSManager::Instance())
            gps->Init(roadGraph.Points);
    SetSidewalkGraph(LoadGraph(SerializedMapForPedestrian, "Missing SerializedMapForPedestrian"));
}

// The sector map holds pointers to the graph's points, so it must be rebuilt whenever the graph is
// replaced.
void TrafficManager::SetRoadGraph(RoadGraph graph) {
    roadGraph = std::move(graph);
    File(roadGraph, sectorToRoadPoints);
}

void TrafficManager::SetSidewalkGraph(RoadGraph graph) {
    sidewalkGraph = std::move(graph);
    File(sidewalkGraph, sectorToSidewalkPoints);
}

RoadGraph TrafficManager::LoadGraph(const std::string& file, const char* missing) {
    if (file.empty()) {
        Engine::Debug::LogError(missing);
        return {};
    }
    RoadGraphText::ReadResult read = RoadGraphText::ReadFile(file);
    // Nothing spawns on an empty graph; the game goes on without it.
    if (!read.Ok()) Engine::Debug::LogError(read.Error + "; the graph is left empty");
    return std::move(read.Graph);
}

void TrafficManager::File(RoadGraph& graph, SectorPoints& sectors) {
    // Clearing comes before the empty check, so an empty new graph leaves no pointers to the old
    // one's points.
    sectors.clear();
    if (graph.Empty()) return;
    const SectorManager* grid = nullptr;
    try {
        grid = &SectorManager::Instance();
    } catch (const Game::GameException& e) {
        Engine::Debug::LogError(std::string(e.what()) + ": road points are filed outside the grid");
    }
    // Without a sector grid, all points go under key -1.
    for (RoadPoint* p : graph.Points) sectors[grid ? grid->GetSector(p->Point) : -1].push_back(p);
}

// Null means no point is filed under the sector. The returned list holds only until the road graph
// is next set.
const std::vector<RoadPoint*>* TrafficManager::SectorRoadPoints(int sector) const {
    auto it = sectorToRoadPoints.find(sector);
    return it == sectorToRoadPoints.end() ? nullptr : &it->second;
}

const std::vector<RoadPoint*>* TrafficManager::SectorSidewalkPoints(int sector) const {
    auto it = sectorToSidewalkPoints.find(sector);
    return it == sectorToSidewalkPoints.end() ? nullptr : &it->second;
}

void TrafficManager::ProblemFixer() {
    for (Node* node : GetComponentsInChildren<Node>(true))
        for (const Engine::Ref<Node>& link : node->Links)
            node->NodeLinks.push_back(NodeLink{link, 0.0f});
}

}  // namespace Game::Traffic
