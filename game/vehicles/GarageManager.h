// The player's main vehicle: the choice among the vehicle items, kept in the profile, and the
// respawner that keeps one of it in the game.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ControlableObjectRespawner;
namespace Game::Items {
class GameItemVehicle;
}
namespace Game::Vehicle {
class GarageSensor;
}

class GarageManager : public Engine::Component {
public:
    // The profile entry of the chosen vehicle item's ID; 0 when none was chosen.
    static constexpr std::string_view VehicleKey = "MainVehicle";

    Engine::Ref<ControlableObjectRespawner> MainRespawner;
    Engine::Ref<Game::Vehicle::GarageSensor> GarageSensor;
    // Placed when no vehicle item (or an unknown one) is stored.
    Engine::Ref<Game::Items::GameItemVehicle> DefaultCar;

    // The registered instance, or the first one in the scene (then kept).
    static GarageManager* Instance();

    // Makes the item the main vehicle: stored and exchanged in the garage, unless it already is.
    void SetVehicle(Game::Items::GameItemVehicle& vehicle);
    // Places the stored main vehicle.
    void ResetVehicle();

    void Awake() override;
    void Start() override { ResetVehicle(); }

private:
    static Engine::Ref<GarageManager> instance;
};
