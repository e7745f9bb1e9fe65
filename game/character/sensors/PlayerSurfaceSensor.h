// The hero's surface sensor: the surface check of the movement driver, and drowning while the
// hero sits in a vehicle under water.
#pragma once

#include "game/character/sensors/SurfaceSensor.h"

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Character {

class PlayerSurfaceSensor : public SurfaceSensor {
public:
    Engine::Ref<Game::Character::CharacterController::Player> player;

    void Init() override;
    void FixedUpdate() override;
};

}  // namespace Game::Character
