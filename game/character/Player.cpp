/*
 * Adds to the human body what only the player's needs: registration with the entity manager,
 * drowning, levelling and showing the weapon. Drowning damage goes through the ordinary OnHit
 * path, with no owner, so it raises no alarm.
 */
#include "game/character/Player.h"

#include "engine/core/Time.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/registry/EntityManager.h"
#include "game/character/sensors/SurfaceSensor.h"

namespace Game::Character::CharacterController {

void Player::Initialization(bool setUpHealth) {
    Human::Initialization(setUpHealth);
    Extras::EntityManager::Instance().RegisterPlayer(this);
}

// Each missing link (no driver, no sensor, no interactions manager) counts as not drowning or not
// in a vehicle, so the check can run on a half-built body.
bool Player::CheckDrowning() {
    const AnimationController* driver = GetAnimationController();
    const SurfaceSensor* sensor = driver ? driver->SurfaceSensor.Get() : nullptr;
    if (!sensor || !sensor->InWater()) return false;
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    const bool inVehicle = interactions && interactions->inVehicle;
    if (!IsTransformer && !inVehicle) return false;
    // Scaled by the step's time, so the loss per second does not depend on the step rate: a rate
    // of 10 costs 0.2 in a step of 0.02 s.
    OnHit(DamageType::Water, nullptr, DamagePerDrow * Engine::Time::DeltaTime(), Engine::Vec3::Zero,
          Engine::Vec3::Zero, 0.0f);
    return true;
}

void Player::ResetRotation() {
    Engine::Transform& t = GetTransform();
    t.SetRotation(Engine::Quat::Euler(0.0f, t.EulerAngles().y, 0.0f));
}

void Player::ShowWeapon() {
    if (Game::Weapons::WeaponController* weapons = GetWeaponController()) weapons->ShowWeapon();
}

}  // namespace Game::Character::CharacterController
