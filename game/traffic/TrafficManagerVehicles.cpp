// The civil cars of the population: the vehicle spawner, the return of a car out of range and
// the pool handlers that keep the count and send a car's drivers back with it.
#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/traffic/TrafficDriver.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/spawn/FastSpawnArea.h"
#include "game/traffic/spawn/VehicleDriversWeight.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Traffic {

using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::DummyDriver;

namespace {

// An empty list gives null, which SpawnVehicleAtPoint takes as no spawn.
DrivableVehicle* RandomTemplate(const std::vector<Engine::Ref<DrivableVehicle>>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))].Get();
}

// The health a transformer car carries: its robot's.
const Game::Enemy::HumanoidStatusNPC* RobotStatusOf(const DrivableVehicle& car) {
    // Read from the robot prefab, so no live robot is needed. The status may sit on the prefab's
    // root, which is tried first, or below it.
    const auto* transformer = car.GetComponent<Game::Vehicle::CarTransformer>();
    const Engine::SceneObject* robot = transformer ? transformer->NPCRobotPrefab.Get() : nullptr;
    if (!robot) return nullptr;
    if (auto* status = robot->GetComponent<Game::Enemy::HumanoidStatusNPC>()) return status;
    return robot->GetComponentInChildren<Game::Enemy::HumanoidStatusNPC>(true);
}

}  // namespace

// Picks by priority: a transformer that is due overrides police, and police override civil.
// CheckCopsSpawn runs either way, because its answer is also the fallback when transformer cars
// are not set up. Police or Transformer comes back only with a filled car list and an autopilot
// prefab; Civil is returned unchecked, so SpawnVehicleAtPoint tests its prefabs itself.
TrafficManager::SpawnKind TrafficManager::ChooseSpawnKind() {
    const float now = Engine::Time::GetTime();
    // A player inside a fast spawn area skips the deffTransformerSpawnTime minimum and the
    // cooldown, but not the cap tested below.
    const bool transformerTime = FastSpawnArea::PlayerInArea() ||
                                 (deffTransformerSpawnTime >= 1.0f &&
                                  now - lastTransformerSpawnTime > TransformerSpawnCooldown);
    const bool police = CheckCopsSpawn();
    SpawnKind kind = police ? SpawnKind::Police : SpawnKind::Civil;
    if (transformerTime && currentTransformersCount < TransformersMaxCount())
        kind = SpawnKind::Transformer;
    // The scene may leave a kind out: its cars are then civil ones.
    if (kind == SpawnKind::Transformer &&
        (TransformerVehiclesPrefab.empty() || !TransformerAutopilotPrefab))
        kind = police ? SpawnKind::Police : SpawnKind::Civil;
    // Must follow the transformer fallback, which can itself yield Police: with neither kind set
    // up, the choice falls twice and ends as Civil.
    if (kind == SpawnKind::Police && (CopVehiclesPrefab.empty() || !AutopilotPrefab))
        kind = SpawnKind::Civil;
    return kind;
}

// Tries to put one car on a free lane of the point, heading for the chosen destination. These
// tests all come before anything is taken from the pool, so failing one leaves no pooled object to
// give back.
bool TrafficManager::SpawnVehicleAtPoint(RoadPoint& point) {
    if (point.RoadLinks.empty() || point.LineCount <= 0) return false;
    RoadPoint* destination = BestDestinationPoint(point);
    if (!destination) return false;
    const SpawnKind kind = ChooseSpawnKind();
    if (kind == SpawnKind::Civil && (VehiclesPrefab.empty() || !TrafficDriverPrefab)) return false;
    DrivableVehicle* prefab =
        RandomTemplate(kind == SpawnKind::Police        ? CopVehiclesPrefab
                       : kind == SpawnKind::Transformer ? TransformerVehiclesPrefab
                                                        : VehiclesPrefab);
    if (!prefab) return false;
    const Game::Vehicle::VehicleSpecific* specific = prefab->VehicleSpecificPrefab.Get();
    // MaxLength is used undivided as the sphere's radius, so the space tested is twice that
    // across.
    const float radius = specific ? specific->MaxLength : 3.0f;
    // One slot is enough, since a single hit already rules a lane out.
    if (arrayForOverlapSphereNonAlloc.size() != 1) arrayForOverlapSphereNonAlloc.assign(1, nullptr);
    // The point's lanes; between a junction and a point of a narrower street, that street's.
    const bool junctionAndStreet =
        (point.RoadLinks.size() > 2) != (destination->RoadLinks.size() > 2);
    // More than two links count as a junction. With 2 links here and 4 at the destination the two
    // differ, so the link's own count is used; two junctions, or two street points, keep the
    // point's LineCount.
    const int lines = junctionAndStreet ? LinkLineCount(point, *destination) : point.LineCount;
    if (lines <= 0) return false;
    const int first = Engine::Random::Range(0, lines);
    for (int k = 1; k <= lines; ++k) {
        // Starts at a random lane and wraps round, so each is tried at most once, numbered from 1:
        // with 3 lines and first at 2 the order is 3, 1, 2.
        const int lane = (first + k - 1) % lines + 1;
        Engine::Vector3 start{0.0f}, end{0.0f};
        CalcTargetPoint(point, *destination, lane, start, end);
        if (Engine::Physics::OverlapSphereNonAlloc(start, radius, arrayForOverlapSphereNonAlloc,
                                                   CollisionDetectionLayes) > 0)
            continue;
        return SpawnCar(kind, *prefab, point, *destination, lane, start, end);
    }
    return false;
}

// Takes the car, its driver and, for police and civil cars, a seated figure from the pool, joins
// them under the car and hooks up the handlers that send them back with it. The driver is started
// last, when the car already faces along its lane.
bool TrafficManager::SpawnCar(SpawnKind kind, DrivableVehicle& prefab, RoadPoint& point,
                              RoadPoint& destination, int lane, const Engine::Vector3& start,
                              const Engine::Vector3& end) {
    PoolManager& pool = PoolManager::Instance();
    Engine::SceneObject* carObject =
        pool.GetFromPool(prefab.GetSceneObject(), start, Engine::Quat::Identity);
    DrivableVehicle* car = carObject ? carObject->GetComponent<DrivableVehicle>() : nullptr;
    if (!car) return false;
    Engine::Transform& carTransform = carObject->GetTransform();
    carTransform.SetParent(&GetTransform(), true);
    carTransform.SetRotation(Engine::Quat::Identity);
    // A copy back from the pool still moves as it did when it went: it would slide off its new
    // lane into the oncoming one before its driver takes it over.
    if (Engine::Rigidbody* body = car->MainRigidbody()) {
        body->SetVelocity(Engine::Vector3{0.0f});
        body->SetAngularVelocity(Engine::Vector3{0.0f});
    }
    spawnedVehicle.emplace_back(car);
    Engine::Transform* seat = car->VehiclePoints.TrafficDriverPosition.Get();
    if (!seat) seat = &carTransform;
    // The driver: an autopilot for police and transformer cars, a traffic driver for the rest.
    Engine::Component* driverPrefab =
        kind == SpawnKind::Police ? AutopilotPrefab.Get()
        : kind == SpawnKind::Transformer
            ? static_cast<Engine::Component*>(TransformerAutopilotPrefab.Get())
            : static_cast<Engine::Component*>(TrafficDriverPrefab.Get());
    Engine::SceneObject* driverObject =
        driverPrefab
            ? pool.GetFromPool(driverPrefab->GetSceneObject(), seat->Position(), seat->Rotation())
            : nullptr;
    if (!driverObject) {
        pool.ReturnToPool(carObject);
        return false;
    }
    TrafficDriver* driver = nullptr;
    Game::Vehicle::Autopilot* pilot = nullptr;
    // The police and transformer counts are tied to the autopilot object, not to the car, so each
    // raise below is paired with a return handler on that object.
    if (kind == SpawnKind::Civil) {
        driver = driverObject->GetComponent<TrafficDriver>();
        pool.AddBeforeReturnEvent(driverObject,
                                  PoolEvent::Of(this, &TrafficManager::OnTrafficDriverReturned));
    } else {
        pilot = driverObject->GetComponent<Game::Vehicle::Autopilot>();
        if (kind == SpawnKind::Transformer) {
            if (Game::Vehicle::VehicleStatus* status = car->GetVehicleStatus())
                if (const auto* robot = RobotStatusOf(*car)) {
                    // Both values come from the robot's maximum, so a pooled car that was damaged
                    // starts full again.
                    status->Health.Max = robot->Health.Max;
                    status->Health.Current = robot->Health.Max;
                }
            ++currentTransformersCount;
            pool.AddBeforeReturnEvent(
                driverObject, PoolEvent::Of(this, &TrafficManager::OnTransformerAutopilotReturned));
        } else {
            ++currentCopsVehicleCount;
            pool.AddBeforeReturnEvent(driverObject,
                                      PoolEvent::Of(this, &TrafficManager::OnCopAutopilotReturned));
        }
    }
    pool.AddBeforeReturnEvent(carObject, PoolEvent::Of(this, &TrafficManager::OnCarReturned));
    // The parent is the car itself even when the pose came from a seat, because
    // OnCarDriverReturned gives back only a driver that is a direct child.
    driverObject->GetTransform().SetParent(&carTransform, true);
    // The robot of a transformer car is its driver; the others carry a seated one.
    if (kind != SpawnKind::Transformer)
        if (Game::Traffic::VehicleDriversWeight* weights = VehicleDriversWeight.Get())
            if (DummyDriver* seatedPrefab = weights->GetVehicleDriver(&prefab))
                if (DummyDriver* seated = pool.GetFromPool(*seatedPrefab, carTransform.Position(),
                                                           carTransform.Rotation())) {
                    pool.AddBeforeReturnEvent(
                        seated, PoolEvent::Of(this, &TrafficManager::OnSeatedDriverReturned));
                    seated->GetTransform().SetParent(&carTransform, true);
                    pool.AddBeforeReturnEvent(
                        carObject, PoolEvent::Of(this, &TrafficManager::OnCarSeatReturned));
                    seated->InitDriver(*car);
                    // Read after InitDriver. OnCarDriverReturned clears this faction again, unless
                    // the car still has a CurrentDriver.
                    auto* status = car->GetVehicleStatus();
                    if (status && seated->DriverStatus)
                        status->Faction = seated->DriverStatus->Faction;
                }
    pool.AddBeforeReturnEvent(carObject, PoolEvent::Of(this, &TrafficManager::OnCarDriverReturned));
    // The turn waits until driver and seated figure are children of the car, so it carries them
    // along. A lane of no length has no direction to normalise, and the car then keeps the
    // identity rotation.
    const Engine::Vector3 along = end - start;
    if (glm::length(along) > 0.0f)
        carTransform.SetRotation(Engine::Quat::LookRotation(glm::normalize(along)));
    Engine::Rigidbody* body = car->MainRigidbody();
    if (!body) return true;
    const float now = Engine::Time::GetTime();
    if (kind == SpawnKind::Transformer) {
        if (Game::Vehicle::VehicleStatus* status = car->GetVehicleStatus())
            status->Faction = Game::Character::CharacterController::Faction::Transformer;
        if (pilot) pilot->InitChase(*body);
        // The cooldown restarts only when this spawn fills the cap. With a cap of 2, the first
        // transformer leaves the time alone, so the second need not wait for a new cooldown; the
        // second sets it. Police follow the same pattern with maxCopsVehicle.
        if (currentTransformersCount >= TransformersMaxCount()) lastTransformerSpawnTime = now;
    } else if (kind == SpawnKind::Police) {
        if (pilot) pilot->InitChase(*body);
        if (currentCopsVehicleCount >= maxCopsVehicle) lastCopsSpawnTime = now;
    } else if (driver) {
        driver->Init(*body, *seat, point, destination, lane);
    }
    return true;
}

// Only the car is handed back, which is why the driver goes unused: OnCarDriverReturned and
// OnCarSeatReturned send the attached driver and seated figure after it.
void TrafficManager::TrafficVehicleOutOfRange(DrivableVehicle& vehicle, TrafficDriver& driver) {
    (void)driver;
    PoolManager::Instance().ReturnToPool(&vehicle);
}

void TrafficManager::OnCarReturned(Engine::SceneObject& object) {
    const DrivableVehicle* car = object.GetComponent<DrivableVehicle>();
    // Empty references are swept out along with the returned car.
    std::erase_if(spawnedVehicle,
                  [car](const Engine::Ref<DrivableVehicle>& r) { return !r || r.Get() == car; });
    --currentVehicleCount;
}

void TrafficManager::OnCarSeatReturned(Engine::SceneObject& object) {
    DummyDriver* seated = object.GetComponentInChildren<DummyDriver>();
    // A seated figure that now hangs under another parent is left alone.
    if (seated && seated->GetTransform().Parent() == &object.GetTransform())
        PoolManager::Instance().ReturnToPool(seated);
}

void TrafficManager::OnCarDriverReturned(Engine::SceneObject& object) {
    DrivableVehicle* car = object.GetComponent<DrivableVehicle>();
    if (car && !car->CurrentDriver)
        if (auto* status = car->GetVehicleStatus())
            status->Faction = Game::Character::CharacterController::Faction::NoneFaction;
    // Civil cars carry a TrafficDriver and the other kinds an Autopilot, hence the second lookup.
    // Returning that object runs its own handler, which settles the police or transformer count.
    Engine::Component* driver = object.GetComponentInChildren<TrafficDriver>();
    if (!driver) driver = object.GetComponentInChildren<Game::Vehicle::Autopilot>();
    if (driver && driver->GetTransform().Parent() == &object.GetTransform())
        PoolManager::Instance().ReturnToPool(&driver->GetSceneObject());
}

void TrafficManager::OnTrafficDriverReturned(Engine::SceneObject& object) {
    if (TrafficDriver* driver = object.GetComponent<TrafficDriver>()) driver->DeInit();
}

void TrafficManager::OnCopAutopilotReturned(Engine::SceneObject& object) {
    auto* pilot = object.GetComponent<Game::Vehicle::Autopilot>();
    if (!pilot) return;
    // The count drops once: here for a car whose driver stayed in it; at the drop for a dead
    // driver, and when the officer who got out goes back to the pool.
    if (!pilot->DriverExit && !pilot->DriverWasKilled)
        --currentCopsVehicleCount;
    else if (pilot->DriverExit && !pilot->DriverWasKilled)
        pilot->ChangeDropedCopKillEvent();
    // Comes after the flags have been read; a killed driver gets here with neither branch taken.
    pilot->DeInit();
}

void TrafficManager::OnTransformerAutopilotReturned(Engine::SceneObject& object) {
    // Lowered even without an Autopilot component, since SpawnCar raises the count without
    // checking for one.
    --currentTransformersCount;
    if (auto* pilot = object.GetComponent<Game::Vehicle::Autopilot>()) pilot->DeInit();
}

void TrafficManager::OnSeatedDriverReturned(Engine::SceneObject& object) {
    if (DummyDriver* seated = object.GetComponent<DummyDriver>()) seated->DeInitDriver();
}

}  // namespace Game::Traffic
