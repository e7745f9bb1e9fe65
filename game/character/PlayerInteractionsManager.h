// Puts the player's hero into vehicles and takes it out again; so far the vehicle the player
// drives, whether it sits in one, whether that vehicle has a radio, and the get-in and get-out
// buttons.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/vehicles/DrivableVehicle.h"

namespace Game::Character {

class PlayerInteractionsManager : public Engine::Component {
public:
    // [Units: seconds] a deferred button switch waits.
    static constexpr float waitingTimeForVehicleButtons = 5.0f;

    // The vehicle chosen for the get-in button, being entered, driven or just left.
    Engine::Ref<Game::Vehicle::DrivableVehicle> LastDrivableVehicle;
    // The hero is in (or entering) a vehicle.
    bool inVehicle = false;
    // Set on every exit; the deferred button switch clears it.
    bool outFromCar = false;
    Engine::Ref<Engine::SceneObject> GetInVehicleButton;
    Engine::Ref<Engine::SceneObject> GetOutVehicleButton;

    // The registered instance; when none is registered yet, the first one found in the scene.
    // Null when the scene has none.
    static PlayerInteractionsManager* Instance();

    // The current body's player, held by the player manager; null without one.
    CharacterController::Player* Player() const;

    // Whether the vehicle's model has a radio.
    static bool HasRadio(const Game::Vehicle::DrivableVehicle* vehicle);
    // Shows or hides the two buttons; `wait` defers the switch by 5 s. Nothing for the robot-car
    // form; a warning when either button is missing.
    void SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait);
    // The get-in button was last asked to show: a vehicle is there to get into.
    bool GetInButtonWanted() const { return currentStateForGetInButton; }

    void Awake() override;

private:
    Engine::Routine SwitchButtonsAfterWait(bool vehicleOut);

    static Engine::Ref<PlayerInteractionsManager> instance;
    // The get-in state asked for last.
    bool currentStateForGetInButton = false;
};

}  // namespace Game::Character
