#include "game/character/sensors/PlayerSurfaceSensor.h"

#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"

namespace Game::Character {

void PlayerSurfaceSensor::Init() {
    CheckSurface();
}

void PlayerSurfaceSensor::FixedUpdate() {
    CheckSurface();
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions && interactions->inVehicle)
        if (CharacterController::Player* hero = player.Get()) hero->CheckDrowning();
}

}  // namespace Game::Character
