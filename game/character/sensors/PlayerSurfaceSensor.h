// The hero's surface sensor: the surface check of the movement driver, drowning while the hero
// sits in a vehicle under water, and the water surface for the underwater look of the screen.
#pragma once

#include "engine/core/Object.h"
#include "game/character/sensors/SurfaceSensor.h"

class UnderwaterEffect;

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Character {

class PlayerSurfaceSensor : public SurfaceSensor {
public:
    Engine::Ref<Game::Character::CharacterController::Player> player;
    Engine::Ref<UnderwaterEffect> underwaterEffect;

    void Awake() override;
    void Start() override;
    void Init() override;
    void FixedUpdate() override;
};

}  // namespace Game::Character
