/*
 * Finds the driver prefab for a car by a linear search of the list, followed by one random draw.
 */
#include "game/traffic/spawn/VehicleDriversWeight.h"

#include "engine/core/Debug.h"
#include "game/core/flow/GameManager.h"

namespace Game::Traffic {

Game::Vehicle::DummyDriver* VehicleDriversWeight::GetVehicleDriver(
    const Game::Vehicle::DrivableVehicle* vehicle) const {
    for (const VehicleDistribution& entry : VehicleDistributions) {
        if (entry.Vehicle.Get() != vehicle) continue;
        if (Engine::SceneObject* drawn = entry.Distribution.GetRandomPrefab())
            if (auto* driver = drawn->GetComponent<Game::Vehicle::DummyDriver>()) return driver;
        // The first match decides: after a null draw, or one without a DummyDriver, later entries
        // for the same vehicle are not tried.
        break;
    }
    if (Game::Managers::GameManager::ShowDebugs)
        Engine::Debug::Log("Driver for '" + (vehicle ? vehicle->Name() : std::string("null")) +
                           "' not find");
    return DefaultDriver.Get();
}

}  // namespace Game::Traffic
