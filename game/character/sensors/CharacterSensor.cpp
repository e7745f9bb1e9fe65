/*
 * Reacts to colliders in the hero's trigger: a talker's greeting is asked for on entry, while a
 * vehicle is reported again on every stay event, as an obstacle or as a nearby vehicle depending
 * on the hero's MoveToCar.
 */
#include "game/character/sensors/CharacterSensor.h"

#include "engine/physics/Collider.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/npc/TalkingObject.h"
#include "game/vehicles/DrivableVehicle.h"

namespace Game::Character {

void CharacterSensor::OnTriggerEnter(Engine::Collider& other) {
    auto* voice = other.GetSceneObject().GetComponentInParent<Game::Enemy::TalkingObject>();
    if (voice && voice->IsGreetingAvaible())
        voice->TalkPhraseOfType(Game::Enemy::TalkingObject::PhraseType::Greeting);
}

void CharacterSensor::OnTriggerStay(Engine::Collider& other) {
    // The collider may sit on a child part, so the vehicle is looked up through its parents.
    auto* vehicle = other.GetSceneObject().GetComponentInParent<Game::Vehicle::DrivableVehicle>();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!vehicle || !interactions) return;
    const CharacterController::Player* hero = interactions->Player();
    if (hero && hero->MoveToCar)
        interactions->AddObstacle(*vehicle);
    else
        interactions->NewNearestVehicle(*vehicle);
}

}  // namespace Game::Character
