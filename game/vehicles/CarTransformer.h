// Marks the robot-car's car form and gives it the robot's health: while the robot drives as the
// car, a hit on the car is a hit on the robot.
#pragma once

#include "engine/core/Component.h"
#include "game/character/damage/HitEntity.h"

namespace Game::Vehicle {

class CarTransformer : public Engine::Component {
public:
    // The robot whose health the car carries; null when the car has a health of its own.
    Engine::Ref<Game::Character::CharacterController::HitEntity> Robot;
    // The robot NPC that turns out of the car when an enemy transformer car stops; its health
    // is the car's while it drives.
    Engine::Ref<Engine::SceneObject> NPCRobotPrefab;
};

}  // namespace Game::Vehicle
