// The population around the viewer: the half-second top-up, the spawn search over the active
// sectors, the pedestrian spawner with its mix per sector, and the pedestrian slots.
#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/sensors/CharacterWaterSensor.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/PedestrianHumanoidController.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/traffic/TrafficDriver.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/spawn/CivilianWeightObject.h"
#include "game/traffic/spawn/VehicleDriversWeight.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Traffic {

namespace {

using Game::Enemy::BaseNPC;
using ControllerType = BaseNPC::NPCControllerType;

// Turns the exception for a missing sector grid into null, so that population steps can skip their
// work instead of breaking off the update.
SectorManager* Grid() {
    try {
        return &SectorManager::Instance();
    } catch (const Game::GameException&) {
        return nullptr;
    }
}

// An NPC without a status, or a scene without factions, counts as not hostile, so it becomes an
// ordinary walker.
bool HostileToPlayer(const BaseNPC& npc) {
    const Game::Enemy::BaseStatusNPC* status = npc.StatusNpc.Get();
    if (!status) return false;
    try {
        using Game::Character::CharacterController::FactionsManager;
        using Game::Character::CharacterController::Relations;
        return FactionsManager::Instance().GetPlayerRelations(status->Faction) ==
               Relations::Hostile;
    } catch (const Game::GameException&) {
        return false;
    }
}

}  // namespace

void TrafficManager::FixedUpdate() {
    // Both conditions are needed: SetAwaked can raise the flag without a timer having been made.
    if (awaked && slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void TrafficManager::SlowUpdate() {
    // Comes before the spawns, so that a raised target has its copies ready when they are taken
    // from the pools.
    MakeRoomInPools();
    // Pedestrians can be counted off by a pool return and by FreePedestrianSlot, so the count can
    // fall below zero. Left at -3 with a target of 10, it would let 13 pedestrians in.
    currentPedestrianCount = std::max(currentPedestrianCount, 0);
    // At most one car and one pedestrian are added per step, so the streets fill gradually. The
    // spawner doesn't count its own pedestrian: the number returned by the search is what raises
    // the count, and 0 leaves it as it was.
    if (MaxCountVehicles - currentVehicleCount > 0)
        currentVehicleCount +=
            SpawnTraffic(1, sectorToRoadPoints, &TrafficManager::SpawnVehicleAtPoint);
    if (MaxCountPedestrians - currentPedestrianCount > 0)
        currentPedestrianCount +=
            SpawnTraffic(1, sectorToSidewalkPoints, &TrafficManager::SpawnPedestrtianAtPoint);
    UpdateTransformerSpawnRate();
}

// Tries sectors and points in a ring from a random start, so each candidate is visited at most
// once and none is favoured by its place in the list. When spots are blocked the search goes on,
// and may try every point before it returns fewer than asked.
int TrafficManager::SpawnTraffic(int countToSpawn, const SectorPoints& sectorPoints,
                                 SpawnAtPoint spawnAtPoint) {
    if (countToSpawn <= 0) return 0;
    SectorManager* grid = Grid();
    if (!grid) return 0;
    // The grid appends to the list: left as it was, it would keep every sector ever active, and
    // spawns would go on coming where the viewer no longer is, only to go back at once.
    currentActiveSectors.clear();
    grid->GetAllActiveSectorsNonAlloc(currentActiveSectors);
    const Engine::Vector3 centre = grid->DynamicWorldCenter();
    const float near = grid->DynamicSectorSize();
    const int sectors = static_cast<int>(currentActiveSectors.size());
    // Must come before the random start and the remainder below, which need at least one sector.
    if (sectors == 0) return 0;
    int spawned = 0;
    const int firstSector = Engine::Random::Range(0, sectors);
    for (int s = 0; s < sectors; ++s) {
        // With five active sectors and a start of 3, the order is 3, 4, 0, 1, 2.
        const auto it = sectorPoints.find(currentActiveSectors[(firstSector + s) % sectors]);
        if (it == sectorPoints.end() || it->second.empty()) continue;
        const std::vector<RoadPoint*>& points = it->second;
        const int count = static_cast<int>(points.size());
        const int firstPoint = Engine::Random::Range(0, count);
        for (int p = 0; p < count; ++p) {
            RoadPoint& point = *points[(firstPoint + p) % count];
            // Points at exactly the near distance are left out too; the aim is to keep new
            // arrivals away from the viewer.
            if (point.PhantomPoint || glm::distance(point.Point, centre) <= near) continue;
            // The count goes up only after the spawner reports success, because the right side of
            // && is skipped on failure.
            if ((this->*spawnAtPoint)(point) && ++spawned >= countToSpawn) return spawned;
        }
    }
    return spawned;
}

bool TrafficManager::SpawnPedestrtianAtPoint(RoadPoint& point) {
    // Without lines, the random draw and the remainder below would have nothing to work with.
    if (point.RoadLinks.empty() || point.LineCount <= 0) return false;
    RoadPoint* destination = BestDestinationPoint(point);
    if (!destination) return false;
    const SectorManager* grid = Grid();
    // Without a grid the sector is -1. A sector without a mix gives null, which ends the attempt
    // at the first clear line.
    const PrefabDistribution* mix =
        SectorPedestrianDistribution(grid ? grid->GetSector(point.Point) : -1);
    // One slot is enough: the query only has to tell whether anything at all blocks the spot.
    if (arrayForOverlapSphereNonAlloc.size() != 1) arrayForOverlapSphereNonAlloc.assign(1, nullptr);
    const int lines = point.LineCount;
    const int first = Engine::Random::Range(0, lines);
    for (int k = 1; k <= lines; ++k) {
        // Lines are numbered from 1. With three lines and first = 2, the loop tries 3, 1, 2, so
        // each line gets one try.
        const int line = (first + k - 1) % lines + 1;
        Engine::Vector3 spot{0.0f}, end{0.0f};
        CalcTargetSidewalkPoint(point, *destination, line, spot, end);
        if (Engine::Physics::OverlapSphereNonAlloc(spot, PedestrianSpotClearance,
                                                   arrayForOverlapSphereNonAlloc,
                                                   CollisionDetectionLayes) > 0)
            continue;
        // A mix without a template to draw, or a template that is no NPC (reported at the
        // start), gives the spot up.
        Engine::SceneObject* prefab = mix ? mix->GetRandomPrefab() : nullptr;
        // The template is checked before a copy is taken, so an unsuitable one leaves nothing
        // behind in the scene.
        if (!prefab || !prefab->GetComponent<BaseNPC>()) return false;
        Engine::SceneObject* o =
            PoolManager::Instance().GetFromPool(*prefab, spot, Engine::Quat::Identity);
        BaseNPC* npc = o ? o->GetComponent<BaseNPC>() : nullptr;
        if (!npc) return false;
        // The list entry and the return handler belong together: OnPedestrianReturned takes the
        // entry out again and gives back the place that SlowUpdate counts for this spawn.
        spawnedNpcs.emplace_back(npc);
        PoolManager::Instance().AddBeforeReturnEvent(
            o, PoolEvent::Of(this, &TrafficManager::OnPedestrianReturned));
        // A pooled copy may have been in use before, so its water sensor starts afresh.
        if (auto* water = npc->WaterSensor.Get()) water->Reset();
        o->GetTransform().SetParent(&GetTransform(), true);
        o->GetTransform().SetRotation(Engine::Quat::Identity);
        if (HostileToPlayer(*npc)) {
            // The cast gives null when the template has no controller of this kind; the pedestrian
            // then still counts as spawned, but gets no target.
            if (auto* smart = dynamic_cast<Game::Enemy::SmartHumanoidController*>(
                    npc->ChangeController(ControllerType::Smart))) {
                auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
                // The player is added as a target before the logic that leads back to the quiet
                // controller is set up. Without a player that logic is still started.
                if (auto* player = interactions ? interactions->Player() : nullptr)
                    smart->AddTarget(player);
                smart->InitBackToDummyLogic();
            }
        } else {
            auto* walker = dynamic_cast<Game::Enemy::PedestrianHumanoidController*>(
                npc->ChangeController(ControllerType::Pedestrian));
            // CalmDownCops switches back to this type, so a walking police pedestrian returns to
            // walking.
            npc->QuietControllerType = ControllerType::Pedestrian;
            // Gets the same point, destination and line that gave the spawn spot, so the walker
            // starts on its own line and needn't cross to it.
            if (walker) walker->InitPedestrianPath(&point, destination, line);
        }
        return true;
    }
    return false;
}

// Walks spawnedNpcs directly, so a controller change must not send an NPC back to the pool in the
// middle of the loop: RemoveSpawned would then erase from the list being walked.
void TrafficManager::CalmDownCops() {
    using Game::Character::CharacterController::Faction;
    for (const Engine::Ref<BaseNPC>& ref : spawnedNpcs)
        if (BaseNPC* npc = ref.Get())
            if (npc->StatusNpc && npc->StatusNpc->Faction == Faction::Police)
                npc->ChangeController(npc->QuietControllerType);
}

// Takes a place even for a null NPC, which then has no list entry. The return handler set here
// only clears the entry; the place itself is given back through FreePedestrianSlot, unlike that of
// a pedestrian from SpawnPedestrtianAtPoint.
void TrafficManager::TakePedestrianSlot(BaseNPC* npc) {
    ++currentPedestrianCount;
    if (!npc) return;
    spawnedNpcs.emplace_back(npc);
    PoolManager::Instance().AddBeforeReturnEvent(
        npc, PoolEvent::Of(this, &TrafficManager::OnSlotPedestrianReturned));
}

void TrafficManager::FreePedestrianSlot() {
    --currentPedestrianCount;
}

void TrafficManager::OnPedestrianReturned(Engine::SceneObject& object) {
    RemoveSpawned(object);
    --currentPedestrianCount;
}

// Leaves the count alone, as lowering it here as well as in FreePedestrianSlot would free the same
// place twice.
void TrafficManager::OnSlotPedestrianReturned(Engine::SceneObject& object) {
    RemoveSpawned(object);
}

void TrafficManager::RemoveSpawned(Engine::SceneObject& object) {
    const BaseNPC* npc = object.GetComponent<BaseNPC>();
    // Entries whose object is gone are dropped in the same pass, so they don't pile up.
    std::erase_if(spawnedNpcs,
                  [npc](const Engine::Ref<BaseNPC>& r) { return !r || r.Get() == npc; });
}

const PrefabDistribution* TrafficManager::SectorPedestrianDistribution(int sector) const {
    const auto it = sectorToPedestrianDestribution.find(sector);
    return it == sectorToPedestrianDestribution.end() ? nullptr : it->second;
}

// Works in two passes. Sectors in and around a marker's own take that marker's mix first; every
// other sector with sidewalk points then gets an average weighed by distance. The markers must be
// collected beforehand, and must outlive the map, which points straight at their distributions.
void TrafficManager::InitDistribution() {
    // The map points into averagedDistributions, so the two are always emptied together.
    sectorToPedestrianDestribution.clear();
    averagedDistributions.clear();
    const SectorManager* grid = Grid();
    if (!grid) return;
    // Sectors without sidewalk points can spawn no pedestrian, so no mix is worked out for them.
    auto hasPoints = [this](int sector) {
        const auto it = sectorToSidewalkPoints.find(sector);
        return it != sectorToSidewalkPoints.end() && !it->second.empty();
    };
    // The markers' own sectors and their neighbours.
    for (CivilianWeightObject* marker : civilianWeightObjects) {
        // An unsuitable template is only reported, not removed from the mix. It can still be
        // drawn, which is why the spawner checks again.
        for (const PrefabDistribution::Chance& chance : marker->Distribution.Chances) {
            Engine::SceneObject* prefab = chance.Prefab.Get();
            if (prefab && prefab->GetComponent<BaseNPC>()) {
                PoolManager::Instance().InitPoolingPrefab(*prefab, MarkerPoolCount);
                continue;
            }
            Engine::Debug::LogError("Weight object '" + marker->GetSceneObject().Name() +
                                    "' contains not suitable prefab = " +
                                    (prefab ? prefab->Name() : std::string("null")));
        }
        const int k = grid->GetSector(marker->GetTransform().Position());
        for (int s : grid->GetAroundSectors(k)) {
            if (!hasPoints(s)) continue;
            auto it = sectorToPedestrianDestribution.find(s);
            if (it == sectorToPedestrianDestribution.end()) {
                // The first marker to reach a sector lends its own distribution without a copy.
                sectorToPedestrianDestribution[s] = &marker->Distribution;
                continue;
            }
            // A further marker is averaged with what the sector already has, so a third one meets
            // the average of the first two, and the order of the markers can matter. The deque
            // keeps its elements in place as it grows at the end; a vector could move them and
            // leave the map's pointers dangling.
            averagedDistributions.push_back(
                PrefabDistribution::AverageDistribution({it->second, &marker->Distribution}));
            it->second = &averagedDistributions.back();
        }
    }
    if (civilianWeightObjects.empty()) return;
    // The other sectors, in the order their points were filed: the nearest three markers,
    // weighed by the inverse of their distance in sectors.
    std::vector<int> markerSectors;
    // Runs parallel to civilianWeightObjects: index i below means the same marker in both lists
    // and in distances.
    for (CivilianWeightObject* marker : civilianWeightObjects)
        markerSectors.push_back(grid->GetSector(marker->GetTransform().Position()));
    std::unordered_set<int> seen;
    std::vector<float> distances, sorted;
    for (const RoadPoint* p : sidewalkGraph.Points) {
        const int sector = grid->GetSector(p->Point);
        // Many points share a sector, so only the first one found does the work. Points outside
        // the grid have no sector to give a mix to.
        if (sector < 0 || !seen.insert(sector).second) continue;
        if (sectorToPedestrianDestribution.contains(sector)) continue;
        distances.clear();
        for (int m : markerSectors) distances.push_back(grid->DistanceInSectors(sector, m));
        // With one or two markers the limit stays at the largest float, so all of them take part.
        float limit = std::numeric_limits<float>::max();
        if (distances.size() > 2) {
            sorted = distances;
            std::sort(sorted.begin(), sorted.end());
            // The third smallest distance. Distances 1, 2, 3, 5 give a limit of 3 and three
            // markers, while 1, 4, 2, 4 give 4 and let all four in, because ties at the limit are
            // kept.
            limit = sorted[2];
        }
        PrefabDistribution::DistancePairs pairs;
        for (size_t i = 0; i < distances.size(); ++i)
            if (distances[i] <= limit)
                pairs.emplace_back(&civilianWeightObjects[i]->Distribution, distances[i]);
        averagedDistributions.push_back(PrefabDistribution::AverageDistanceDistribution(pairs));
        sectorToPedestrianDestribution[sector] = &averagedDistributions.back();
        if (DebugShowLines)
            Engine::Debug::Log("Sector #" + std::to_string(sector) + "\n" +
                               averagedDistributions.back().GetStatusForLog());
    }
}

// Sorts templates into two groups. Those in prefabs, and the cars and drivers handed straight to
// the pool, start with PoolCount copies. The per-car, per-walker and per-transformer lists name
// those that must also grow with the population, which MakeRoomInPools does later. A template can
// be in both groups.
void TrafficManager::PreparePools() {
    std::vector<Engine::SceneObject*> prefabs;
    auto add = [&prefabs](Engine::SceneObject* o) {
        if (o && std::find(prefabs.begin(), prefabs.end(), o) == prefabs.end())
            prefabs.push_back(o);
    };
    perCarPools.clear();
    perWalkerPools.clear();
    perTransformerPools.clear();
    // The lists are new, so the next MakeRoomInPools has to treat the full targets as a rise.
    roomForVehicles = roomForPedestrians = roomForTransformers = 0;
    // Keeps each template once per list; listed twice, it would be given room twice. Null is
    // ignored, so callers can pass optional parts as they are.
    auto holds = [](std::vector<Engine::Ref<Engine::SceneObject>>& list, Engine::SceneObject* o) {
        if (o &&
            std::none_of(list.begin(), list.end(), [o](const auto& r) { return r.Get() == o; }))
            list.emplace_back(o);
    };
    for (CivilianWeightObject* marker : civilianWeightObjects)
        for (const PrefabDistribution::Chance& chance : marker->Distribution.Chances) {
            Engine::SceneObject* prefab = chance.Prefab.Get();
            BaseNPC* npc = prefab ? prefab->GetComponent<BaseNPC>() : nullptr;
            if (!npc) continue;
            add(prefab);
            // Any one template of a mix may be drawn for every walker.
            holds(perWalkerPools, prefab);
            // Every controller of the NPC gets starting copies, but only the pedestrian one grows
            // with the target, as all walkers may need it at the same time.
            for (const BaseNPC::NPCControllerLink& link : npc->Controllers)
                if (auto* controller = link.Controller.Get()) {
                    add(&controller->GetSceneObject());
                    if (link.ControllerType == ControllerType::Pedestrian)
                        holds(perWalkerPools, &controller->GetSceneObject());
                }
        }
    // Tells whether traffic itself spawns the car. Drivers of other cars need no room that grows
    // with the traffic target.
    auto civil = [this](const Game::Vehicle::DrivableVehicle* v) {
        return std::any_of(VehiclesPrefab.begin(), VehiclesPrefab.end(),
                           [v](const auto& r) { return r.Get() == v; });
    };
    if (const Game::Traffic::VehicleDriversWeight* weights = VehicleDriversWeight.Get()) {
        auto seatedPools = [&](Engine::SceneObject* prefab, bool perCar) {
            auto* seated = prefab ? prefab->GetComponent<Game::Vehicle::DummyDriver>() : nullptr;
            if (!seated) return;
            // The template was seen before, so its model is already in the list and needn't be
            // added again.
            if (std::find(prefabs.begin(), prefabs.end(), prefab) == prefabs.end()) {
                prefabs.push_back(prefab);
                add(seated->DriverModel.Get());
            }
            if (Engine::SceneObject* npc = seated->DriverNPC.Get())
                if (npc->GetComponent<BaseNPC>()) add(npc);
            // Comes after the starting copies and outside the check for known templates: a driver
            // listed first for another car and later for a civil one must still reach the per-car
            // lists.
            if (!perCar) return;
            holds(perCarPools, prefab);
            holds(perCarPools, seated->DriverModel.Get());
            holds(perCarPools, seated->DriverVehStatusPrefab.Get());
        };
        for (const auto& entry : weights->VehicleDistributions)
            for (const PrefabDistribution::Chance& chance : entry.Distribution.Chances)
                seatedPools(chance.Prefab.Get(), civil(entry.Vehicle.Get()));
        // A civil car without an entry of its own gets the default driver.
        const bool fallsBack =
            std::any_of(VehiclesPrefab.begin(), VehiclesPrefab.end(), [weights](const auto& car) {
                return std::none_of(
                    weights->VehicleDistributions.begin(), weights->VehicleDistributions.end(),
                    [&car](const auto& entry) { return entry.Vehicle.Get() == car.Get(); });
            });
        if (Game::Vehicle::DummyDriver* fallback = weights->DefaultDriver.Get();
            fallback && fallsBack)
            seatedPools(&fallback->GetSceneObject(), true);
    }
    PoolManager& pool = PoolManager::Instance();
    if (TrafficDriver* driver = TrafficDriverPrefab.Get()) {
        pool.InitPoolingPrefab(*driver, PoolCount);
        holds(perCarPools, &driver->GetSceneObject());
    }
    // The police autopilot gets starting copies only; the transformer one is also put on a growing
    // list below.
    for (const auto& pilot : {AutopilotPrefab, TransformerAutopilotPrefab})
        if (Game::Vehicle::Autopilot* p = pilot.Get()) pool.InitPoolingPrefab(*p, PoolCount);
    if (Game::Vehicle::Autopilot* p = TransformerAutopilotPrefab.Get())
        holds(perTransformerPools, &p->GetSceneObject());
    // Collects cars of all four lists for the parts loop further down. A template in two lists
    // appears twice here, but add filters out its repeated parts.
    std::vector<Game::Vehicle::DrivableVehicle*> cars;
    for (const auto* list :
         {&VehiclesPrefab, &CopVehiclesPrefab, &TransformerVehiclesPrefab, &OnlyPlayerVehicles})
        for (const auto& car : *list)
            if (Game::Vehicle::DrivableVehicle* v = car.Get()) {
                pool.InitPoolingPrefab(*v, PoolCount);
                cars.push_back(v);
            }
    for (const auto& car : VehiclesPrefab)
        holds(perCarPools, car.Get() ? &car->GetSceneObject() : nullptr);
    // A transformer car, its robot and the robot's controllers.
    for (const auto& car : TransformerVehiclesPrefab) {
        // The car, its robot and the robot's controllers all grow with the same cap, so that every
        // transformer allowed can have its full set.
        Game::Vehicle::DrivableVehicle* v = car.Get();
        if (!v) continue;
        holds(perTransformerPools, &v->GetSceneObject());
        const auto* marker = v->GetComponent<Game::Vehicle::CarTransformer>();
        Engine::SceneObject* robot = marker ? marker->NPCRobotPrefab.Get() : nullptr;
        holds(perTransformerPools, robot);
        if (const BaseNPC* npc = robot ? robot->GetComponent<BaseNPC>() : nullptr)
            for (const BaseNPC::NPCControllerLink& link : npc->Controllers)
                if (auto* controller = link.Controller.Get())
                    holds(perTransformerPools, &controller->GetSceneObject());
    }
    for (Game::Vehicle::DrivableVehicle* v : cars) {
        // A car's model data may be part of the car's own template rather than one of its own.
        if (Game::Vehicle::VehicleSpecific* specific = v->VehicleSpecificPrefab.Get())
            if (!specific->GetTransform().Parent()) add(&specific->GetSceneObject());
        add(v->VehicleControllerPrefab.Get());
        if (Game::Vehicle::VehicleStatus* status = v->GetVehicleStatus())
            add(status->DestroyReplace.Get());
    }
    // Runs last, once all parts are gathered and repeats filtered out.
    for (Engine::SceneObject* prefab : prefabs) pool.InitPoolingPrefab(*prefab, PoolCount);
}

void TrafficManager::MakeRoomInPools() {
    // Each rise of a count makes room for as many more; the copies the pools start with are
    // room to spare for their other takers.
    auto raise = [](const std::vector<Engine::Ref<Engine::SceneObject>>& pools, int count,
                    int& room) {
        // The room never shrinks. A target of 10 makes room for 10, a drop to 6 changes nothing,
        // and a later rise to 14 asks for 4 more. In steps where no target rose, the call costs
        // three comparisons.
        if (count <= room) return;
        const int more = count - room;
        room = count;
        for (const Engine::Ref<Engine::SceneObject>& prefab : pools)
            if (Engine::SceneObject* p = prefab.Get()) PoolManager::Instance().MakeRoom(*p, more);
    };
    raise(perCarPools, MaxCountVehicles, roomForVehicles);
    raise(perWalkerPools, MaxCountPedestrians, roomForPedestrians);
    // Uses the high-level cap, not the number allowed at the player's present level, so gaining a
    // level needs no new copies during play.
    raise(perTransformerPools, TransformersMaxCountOnHighLevel, roomForTransformers);
}

}  // namespace Game::Traffic
