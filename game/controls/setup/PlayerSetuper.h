// Wires a hero body into the game scene: the camera and the mini map follow it, it takes over
// the default body's HUD (ammunition text, weapon picture, stat displays, the sprint, rope and
// fly buttons), and the buttons of the powers it has show: the rope and fly buttons, and the
// transformation buttons instead of getting in and out of vehicles for a body that transforms.
#pragma once

#include <array>

#include "game/controls/panels/ControlsType.h"

namespace Engine {
class SceneObject;
}

namespace Game::Character::CharacterController {
class PlayerSetuperHelper;
}

namespace Game::Tools {

class PlayerSetuper {
public:
    static constexpr const char* MainPanel = "Canvas/Game/Main/";
    static constexpr const char* CharacterControls = "Canvas/Game/Controls/Character/";
    static constexpr const char* OnGroundTransformation =
        "Canvas/Game/Controls/Character/OnGroundControls/Transformation";
    // The vehicle panels that may offer the transformation (the mech is listed twice).
    static constexpr std::array<ControlsType, 6> allControlsPanels{
        ControlsType::Moto, ControlsType::Car,  ControlsType::Copter,
        ControlsType::Mech, ControlsType::Mech, ControlsType::Tank};

    // The object the HUD paths start from: the root above the on-screen controls; null when
    // the scene has none.
    static Engine::SceneObject* DefaultUI();

    // The camera rig and the mini map follow the body; the upgrade service takes the panels the
    // HUD (by default the game screen's) lists.
    static void SetUpManagers(Game::Character::CharacterController::PlayerSetuperHelper& helper,
                              Engine::SceneObject* UIGO = nullptr);
    // The body takes over the default body's HUD references and shows its powers' buttons.
    static void SetUpUI(Game::Character::CharacterController::PlayerSetuperHelper& helper,
                        Game::Character::CharacterController::PlayerSetuperHelper* defaultHelper,
                        Engine::SceneObject* UIGO = nullptr);
};

}  // namespace Game::Tools
