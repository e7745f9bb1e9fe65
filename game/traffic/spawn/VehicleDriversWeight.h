// Which seated driver each car model gets.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/traffic/spawn/PrefabDistribution.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

namespace Game::Traffic {

class VehicleDriversWeight : public Engine::Component {
public:
    struct VehicleDistribution {
        Engine::Ref<Game::Vehicle::DrivableVehicle> Vehicle;
        // Seated-driver templates.
        PrefabDistribution Distribution;
    };

    Engine::Ref<Game::Vehicle::DummyDriver> DefaultDriver;
    std::vector<VehicleDistribution> VehicleDistributions;

    // A seated driver drawn from the first entry of that car template; DefaultDriver when the
    // car has no entry or the drawn template is no driver.
    Game::Vehicle::DummyDriver* GetVehicleDriver(
        const Game::Vehicle::DrivableVehicle* vehicle) const;
};

}  // namespace Game::Traffic
