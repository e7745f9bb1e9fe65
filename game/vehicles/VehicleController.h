// The driving controller of one ride, taken from the pool by the vehicle when a driver gets in
// and handed back when the ride ends. This base carries what every ride shares: the vehicle,
// its model data, the camera and control panel of its kind, the engine switch, drowning, and
// whether the driver may get out now.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/camera/modes/Modes.h"
#include "game/core/pool/IInitable.h"
#include "game/vehicles/VehicleType.h"

namespace Engine {
struct Collision;
class AudioSource;
class Rigidbody;
}  // namespace Engine

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Vehicle {

class DrivableVehicle;
class VehicleSpecific;

class VehicleController : public Engine::Component, public IInitable {
public:
    static constexpr const char* DrowningMessage = "You are drowning.";

    // The view set when the ride starts, and its parameter set.
    Game::Character::Modes::Type CameraModeType = Game::Character::Modes::Type::ThirdPersonVehicle;
    std::string ConfigName = "Default";
    // The kind this controller drives; None takes the vehicle's own kind, for a controller
    // shared by several kinds.
    Game::Vehicle::VehicleType VehicleType = Game::Vehicle::VehicleType::None;
    Engine::Ref<Engine::AudioSource> EngineAudioSource;
    Engine::Ref<Engine::AudioSource> BrakeAudioSource;
    Engine::Ref<Game::Character::CharacterController::Player> player;
    bool IsInitialized = false;
    Engine::Ref<Engine::Rigidbody> MainRigidbody;
    // The ride's vehicle and its pooled model data; null between rides.
    Engine::Ref<DrivableVehicle> Vehicle;
    Engine::Ref<Game::Vehicle::VehicleSpecific> VehicleSpecific;
    Engine::Vector3 primordialCenterOfMass{0.0f};

    virtual Game::Vehicle::VehicleType GetVehicleType() const;
    virtual void Init(DrivableVehicle& vehicle);
    // The controller's own entry animation of the vehicle.
    virtual void Animate(DrivableVehicle& vehicle) { (void)vehicle; }
    // Ends the ride; the callback runs exactly once, when the controller has finished.
    virtual void DeInit(const std::function<void()>& callback);
    virtual void StopVehicle(bool inMoment);
    // The sparks of a hit on the driven vehicle.
    virtual void Particles(const Engine::Collision& collision) { (void)collision; }
    virtual void EnableEngine();
    virtual void DisableEngine();
    // Whether the driver may get out normally (a jump out otherwise).
    virtual bool EnabledToExit() const { return true; }
    // A two-wheeler's rider knocked off.
    virtual void DropFrom() {}
    virtual void Drowning();
    virtual void SetCameraFollowTarget(DrivableVehicle& vehicle);

    bool EngineEnabled() const { return engineEnabled; }

    // Every fixed step, before a kind's own: deep water stops the engine and warns the driver.
    void FixedUpdate() override;

    // Pool hooks.
    void Init() override {}
    void DeInit() override;

protected:
    bool engineEnabled = true;
    // The model data is this ride's own copy from the pool, handed back when the ride ends.
    bool pooledSpecific = false;
};

}  // namespace Game::Vehicle
