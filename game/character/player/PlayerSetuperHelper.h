// What a body template of the hero is made of: its player, weapons and movement driver, its
// initialiser, its camera and collision set-up, and the powers it has.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/camera/modes/Modes.h"
#include "game/controls/panels/ControlsType.h"

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character::CharacterController {

class AnimationController;
class Player;
class PlayerInitializer;

class PlayerSetuperHelper : public Engine::Component {
public:
    Engine::Ref<CharacterController::Player> PlayerScript;
    Engine::Ref<Game::Weapons::WeaponController> WeaponController;
    Engine::Ref<CharacterController::AnimationController> AnimationController;
    Engine::Ref<PlayerInitializer> Initializer;
    // The camera mode the body is seen in.
    Game::Character::Modes::Type CameraModeType = Game::Character::Modes::Type::ThirdPersonBig;
    std::string CollisionConfigName = "Default";
    // The powers of the body.
    bool Rope = false;
    bool SuperFly = false;
    bool SuperKick = false;
    // The control panels that offer the transformation.
    std::vector<ControlsType> TransformationControlsPanels;
};

}  // namespace Game::Character::CharacterController
