// Sets a hero body up in its fixed order: movement driver, weapons, the player, the surface
// sensor.
#pragma once

#include "engine/core/Component.h"

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character {
class SurfaceSensor;
}

namespace Game::Character::CharacterController {

class AnimationController;
class Player;

class PlayerInitializer : public Engine::Component {
public:
    Engine::Ref<AnimationController> PlayerAm;
    Engine::Ref<Game::Weapons::WeaponController> PlayerWc;
    Engine::Ref<Player> PlayerStatus;
    Engine::Ref<Game::Character::SurfaceSensor> WaterSensor;

    // Parts not set are looked up on the body (the sensor among its children) first.
    void Initialaize();
};

}  // namespace Game::Character::CharacterController
