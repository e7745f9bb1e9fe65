/*
 * Finds the scene's interactions manager and switches the get-in and get-out buttons, at once or
 * after a wait. The wait is a routine that shares currentStateForGetInButton and outFromCar with
 * the direct path. The player is not stored here but asked from the player manager at each call,
 * so a change of body is picked up.
 */
#include "game/character/PlayerInteractionsManager.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/character/PlayerManager.h"

namespace Game::Character {

using Game::Vehicle::DrivableVehicle;

Engine::Ref<PlayerInteractionsManager> PlayerInteractionsManager::instance;

PlayerInteractionsManager* PlayerInteractionsManager::Instance() {
    // The search runs again on each call until one is found, so callers in a scene without a
    // manager pay for it every time.
    if (!instance) {
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<PlayerInteractionsManager>();
    }
    return instance.Get();
}

CharacterController::Player* PlayerInteractionsManager::Player() const {
    CharacterController::PlayerManager* manager = CharacterController::PlayerManager::Instance();
    return manager ? manager->Player.Get() : nullptr;
}

bool PlayerInteractionsManager::HasRadio(const DrivableVehicle* vehicle) {
    return vehicle && vehicle->VehicleSpecificPrefab && vehicle->VehicleSpecificPrefab->HasRadio;
}

void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut,
                                                          bool wait) {
    if (const CharacterController::Player* player = Player(); player && player->IsTransformer)
        return;
    Engine::SceneObject* getIn = GetInVehicleButton.Get();
    Engine::SceneObject* getOut = GetOutVehicleButton.Get();
    if (!getIn || !getOut) {
        Engine::Debug::LogWarning("GetOutButton or GetInButton is not set");
        return;
    }
    // Stored before the branch, because the routine reads it after its wait: if a show request is
    // deferred and a hide request follows within the 5 s, the button ends up hidden.
    currentStateForGetInButton = vehicleIn;
    // After an exit even a request without wait is deferred, until a routine has finished and
    // cleared outFromCar.
    if (wait || outFromCar) {
        StartRoutine(SwitchButtonsAfterWait(vehicleOut));
        return;
    }
    getIn->SetActive(vehicleIn);
    getOut->SetActive(vehicleOut);
}

Engine::Routine PlayerInteractionsManager::SwitchButtonsAfterWait(bool vehicleOut) {
    co_await Engine::WaitForSeconds(waitingTimeForVehicleButtons);
    // The buttons are looked up again, since either may have gone during the wait.
    if (Engine::SceneObject* getIn = GetInVehicleButton.Get())
        getIn->SetActive(currentStateForGetInButton);
    if (Engine::SceneObject* getOut = GetOutVehicleButton.Get()) getOut->SetActive(vehicleOut);
    outFromCar = false;
}

void PlayerInteractionsManager::Awake() {
    // A second one is left alone, not destroyed.
    if (!instance) instance = this;
}

}  // namespace Game::Character
