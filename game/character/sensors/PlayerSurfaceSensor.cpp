/*
 * Repeats the surface check every physics step and hands the result on: to the hero's drowning
 * check while he is in a vehicle, and to the underwater effect as a surface height.
 */
#include "game/character/sensors/PlayerSurfaceSensor.h"

#include "game/camera/screen/UnderwaterEffect.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"

namespace Game::Character {

void PlayerSurfaceSensor::Awake() {
    SurfaceSensor::Awake();
    underwaterEffect = UnderwaterEffect::Instance();
}

// A scene may wake the screen's effects after the hero.
void PlayerSurfaceSensor::Start() {
    SurfaceSensor::Start();
    if (!underwaterEffect) underwaterEffect = UnderwaterEffect::Instance();
}

void PlayerSurfaceSensor::Init() {
    CheckSurface();
}

void PlayerSurfaceSensor::FixedUpdate() {
    CheckSurface();
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions && interactions->inVehicle)
        if (CharacterController::Player* hero = player.Get()) hero->CheckDrowning();
    // Before water is met the height can still be the -1000 default, so it is passed on only over
    // or in water.
    if (UnderwaterEffect* effect = underwaterEffect.Get(); effect && (AboveWater() || InWater()))
        effect->SetDepth(CurrWaterSurfaceHeight());
}

}  // namespace Game::Character
