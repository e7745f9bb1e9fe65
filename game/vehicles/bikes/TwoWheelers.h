// What the motorbike's and the bicycle's rides share: finding the front and rear wheel, the
// driver's stat, holding the roll, and throwing the rider off as a ragdoll.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/character/stats/StatsList.h"

namespace Engine {
class Component;
class Rigidbody;
class WheelCollider;
}  // namespace Engine
namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Vehicle {

class BikeTrigger;
class DrivableVehicle;

namespace TwoWheelers {

// The front wheel is the first steered wheel; any other wheel below the body is the rear one.
void FindWheels(const DrivableVehicle& vehicle, Engine::Ref<Engine::WheelCollider>& front,
                Engine::Ref<Engine::WheelCollider>& rear);
// A stat the driver lacks counts as 1.
float DriverStat(const Game::Character::CharacterController::Player* driver, StatsList stat);
// The body's roll becomes the angle (degrees), its pitch and heading those of the controller.
void SetRoll(const Engine::Component& controller, Engine::Rigidbody* body, float roll);
// A ride starts (on) or ends: the trigger is switched with it, and takes the ride when it starts.
void ArmTrigger(BikeTrigger* trigger, bool on);
// The rider becomes a ragdoll, upright, moving with the velocity.
void ThrowRider(Game::Character::CharacterController::Player& rider,
                const Engine::Vector3& velocity = Engine::Vector3(0.0f));

}  // namespace TwoWheelers

}  // namespace Game::Vehicle
