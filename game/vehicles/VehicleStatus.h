// The damage state of a vehicle: its hit entity.
#pragma once

#include "game/character/damage/HitEntity.h"

namespace Game::Vehicle {

class VehicleStatus : public Game::Character::CharacterController::HitEntity {};

}  // namespace Game::Vehicle
