/*
 * Wires a hero body together: references left empty are looked up first, then the parts that were
 * found are initialised, so a body lacking one still gets the rest. PlayerManager runs it for the
 * default hero and after a switch of bodies.
 */
#include "game/character/player/PlayerInitializer.h"

#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/sensors/SurfaceSensor.h"
#include "game/combat/WeaponController.h"

namespace Game::Character::CharacterController {

// Repeated calls keep the references already found but initialise the parts again.
void PlayerInitializer::Initialaize() {
    if (!PlayerAm) PlayerAm = GetComponent<AnimationController>();
    if (!PlayerWc) PlayerWc = GetComponent<Game::Weapons::WeaponController>();
    if (!PlayerStatus) PlayerStatus = GetComponent<Player>();
    if (!WaterSensor) WaterSensor = GetComponentInChildren<Game::Character::SurfaceSensor>(true);
    if (AnimationController* driver = PlayerAm.Get()) driver->Initialization();
    if (Game::Weapons::WeaponController* weapons = PlayerWc.Get()) weapons->Initialization();
    if (Player* player = PlayerStatus.Get()) player->Initialization(true);
    if (Game::Character::SurfaceSensor* sensor = WaterSensor.Get()) sensor->Init();
}

}  // namespace Game::Character::CharacterController
