// The driving controller of one ride, taken from the pool by the vehicle when a driver gets in
// and handed back when the ride ends. This base carries what every ride shares: the vehicle,
// its model data, the control panel of its kind, and whether the driver may get out now.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/core/pool/IInitable.h"

namespace Engine {
struct Collision;
}

namespace Game::Vehicle {

class DrivableVehicle;
class VehicleSpecific;

class VehicleController : public Engine::Component, public IInitable {
public:
    // The ride's vehicle and its model data; null between rides.
    Engine::Ref<DrivableVehicle> Vehicle;
    Engine::Ref<Game::Vehicle::VehicleSpecific> VehicleSpecific;

    virtual void Init(DrivableVehicle& vehicle);
    // Ends the ride; the callback runs once the controller has finished.
    virtual void DeInit(const std::function<void()>& callback);
    // Whether the driver may get out normally (a crash otherwise).
    virtual bool EnabledToExit() const { return true; }
    virtual void StopVehicle(bool inMoment);
    // The sparks of a hard hit on the driven vehicle.
    virtual void Particles(const Engine::Collision& collision) { (void)collision; }
    // The controller's own entry animation of the vehicle.
    virtual void Animate(DrivableVehicle& vehicle) { (void)vehicle; }

    // Pool hooks.
    void Init() override {}
    void DeInit() override;
};

}  // namespace Game::Vehicle
