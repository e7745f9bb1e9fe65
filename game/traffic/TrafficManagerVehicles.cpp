// The civil cars of the population: the vehicle spawner, the return of a car out of range and
// the pool handlers that keep the count and send a car's drivers back with it.
#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/DriverStatus.h"
#include "game/traffic/TrafficDriver.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/spawn/VehicleDriversWeight.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Traffic {

using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::DummyDriver;

bool TrafficManager::SpawnVehicleAtPoint(RoadPoint& point) {
    if (point.RoadLinks.empty() || point.LineCount <= 0) return false;
    RoadPoint* destination = BestDestinationPoint(point);
    TrafficDriver* driverPrefab = TrafficDriverPrefab.Get();
    if (!destination || !driverPrefab || VehiclesPrefab.empty()) return false;
    // Police and transformer cars come with their autopilots; every car spawned is civil.
    DrivableVehicle* prefab = VehiclesPrefab[static_cast<size_t>(Engine::Random::Range(
                                                 0, static_cast<int>(VehiclesPrefab.size())))]
                                  .Get();
    if (!prefab) return false;
    const Game::Vehicle::VehicleSpecific* specific = prefab->VehicleSpecificPrefab.Get();
    const float radius = specific ? specific->MaxLength : 3.0f;
    if (arrayForOverlapSphereNonAlloc.size() != 1) arrayForOverlapSphereNonAlloc.assign(1, nullptr);
    const int lines = point.LineCount;
    const int first = Engine::Random::Range(0, lines);
    for (int k = 1; k <= lines; ++k) {
        const int lane = (first + k - 1) % lines + 1;
        Engine::Vector3 start{0.0f}, end{0.0f};
        CalcTargetPoint(point, *destination, lane, start, end);
        if (Engine::Physics::OverlapSphereNonAlloc(start, radius, arrayForOverlapSphereNonAlloc,
                                                   CollisionDetectionLayes) > 0)
            continue;
        PoolManager& pool = PoolManager::Instance();
        Engine::SceneObject* carObject =
            pool.GetFromPool(prefab->GetSceneObject(), start, Engine::Quat::Identity);
        DrivableVehicle* car = carObject ? carObject->GetComponent<DrivableVehicle>() : nullptr;
        if (!car) return false;
        Engine::Transform& carTransform = carObject->GetTransform();
        carTransform.SetParent(&GetTransform(), true);
        carTransform.SetRotation(Engine::Quat::Identity);
        spawnedVehicle.emplace_back(car);
        Engine::Transform* seat = car->VehiclePoints.TrafficDriverPosition.Get();
        if (!seat) seat = &carTransform;
        TrafficDriver* driver = pool.GetFromPool(*driverPrefab, seat->Position(), seat->Rotation());
        if (!driver) {
            pool.ReturnToPool(carObject);
            return false;
        }
        pool.AddBeforeReturnEvent(driver,
                                  PoolEvent::Of(this, &TrafficManager::OnTrafficDriverReturned));
        pool.AddBeforeReturnEvent(carObject, PoolEvent::Of(this, &TrafficManager::OnCarReturned));
        driver->GetTransform().SetParent(&carTransform, true);
        if (Game::Traffic::VehicleDriversWeight* weights = VehicleDriversWeight.Get())
            if (DummyDriver* seatedPrefab = weights->GetVehicleDriver(prefab))
                if (DummyDriver* seated = pool.GetFromPool(*seatedPrefab, carTransform.Position(),
                                                           carTransform.Rotation())) {
                    pool.AddBeforeReturnEvent(
                        seated, PoolEvent::Of(this, &TrafficManager::OnSeatedDriverReturned));
                    seated->GetTransform().SetParent(&carTransform, true);
                    pool.AddBeforeReturnEvent(
                        carObject, PoolEvent::Of(this, &TrafficManager::OnCarSeatReturned));
                    seated->InitDriver(*car);
                    auto* status = car->GetVehicleStatus();
                    if (status && seated->DriverStatus)
                        status->Faction = seated->DriverStatus->Faction;
                }
        pool.AddBeforeReturnEvent(carObject,
                                  PoolEvent::Of(this, &TrafficManager::OnCarDriverReturned));
        const Engine::Vector3 along = end - start;
        if (glm::length(along) > 0.0f)
            carTransform.SetRotation(Engine::Quat::LookRotation(glm::normalize(along)));
        if (Engine::Rigidbody* body = car->MainRigidbody())
            driver->Init(*body, *seat, point, *destination, lane);
        return true;
    }
    return false;
}

void TrafficManager::TrafficVehicleOutOfRange(DrivableVehicle& vehicle, TrafficDriver& driver) {
    (void)driver;
    PoolManager::Instance().ReturnToPool(&vehicle);
}

void TrafficManager::OnCarReturned(Engine::SceneObject& object) {
    const DrivableVehicle* car = object.GetComponent<DrivableVehicle>();
    std::erase_if(spawnedVehicle,
                  [car](const Engine::Ref<DrivableVehicle>& r) { return !r || r.Get() == car; });
    --currentVehicleCount;
}

void TrafficManager::OnCarSeatReturned(Engine::SceneObject& object) {
    DummyDriver* seated = object.GetComponentInChildren<DummyDriver>();
    if (seated && seated->GetTransform().Parent() == &object.GetTransform())
        PoolManager::Instance().ReturnToPool(seated);
}

void TrafficManager::OnCarDriverReturned(Engine::SceneObject& object) {
    DrivableVehicle* car = object.GetComponent<DrivableVehicle>();
    if (car && !car->CurrentDriver)
        if (auto* status = car->GetVehicleStatus())
            status->Faction = Game::Character::CharacterController::Faction::NoneFaction;
    TrafficDriver* driver = object.GetComponentInChildren<TrafficDriver>();
    if (driver && driver->GetTransform().Parent() == &object.GetTransform())
        PoolManager::Instance().ReturnToPool(driver);
}

void TrafficManager::OnTrafficDriverReturned(Engine::SceneObject& object) {
    if (TrafficDriver* driver = object.GetComponent<TrafficDriver>()) driver->DeInit();
}

void TrafficManager::OnSeatedDriverReturned(Engine::SceneObject& object) {
    if (DummyDriver* seated = object.GetComponent<DummyDriver>()) seated->DeInitDriver();
}

}  // namespace Game::Traffic
