#include "game/vehicles/DummyDriver.h"

#include "game/vehicles/DrivableVehicle.h"

namespace Game::Vehicle {

void DummyDriver::DriverDie() {
    DriverDead = true;
    if (DrivableVehicle* vehicle = GetSceneObject().GetComponentInParent<DrivableVehicle>())
        vehicle->StopVehicle();
}

}  // namespace Game::Vehicle
