// Puts the player's hero into vehicles and takes it out again; so far the vehicle the player
// drives, whether it sits in one, and whether that vehicle has a radio.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/vehicles/DrivableVehicle.h"

namespace Game::Character {

class PlayerInteractionsManager : public Engine::Component {
public:
    // The vehicle chosen for the get-in button, being entered, driven or just left.
    Engine::Ref<Game::Vehicle::DrivableVehicle> LastDrivableVehicle;
    // The hero is in (or entering) a vehicle.
    bool inVehicle = false;

    // The registered instance; when none is registered yet, the first one found in the scene.
    // Null when the scene has none.
    static PlayerInteractionsManager* Instance();

    // The current body's player, held by the player manager; null without one.
    CharacterController::Player* Player() const;

    // Whether the vehicle's model has a radio.
    static bool HasRadio(const Game::Vehicle::DrivableVehicle* vehicle);

    void Awake() override;

private:
    static Engine::Ref<PlayerInteractionsManager> instance;
};

}  // namespace Game::Character
