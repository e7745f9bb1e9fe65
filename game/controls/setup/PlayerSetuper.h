// Wires a hero body into the game scene: the camera and the mini map follow it, and it takes
// over the default hero's stat displays.
#pragma once

namespace Game::Character::CharacterController {
class PlayerSetuperHelper;
}

namespace Game::Tools {

class PlayerSetuper {
public:
    // The camera rig and the mini map follow the body.
    static void SetUpManagers(Game::Character::CharacterController::PlayerSetuperHelper& helper);
    // The new body shows its health and stamina on the default body's displays.
    static void SetUpUI(Game::Character::CharacterController::PlayerSetuperHelper& helper,
                        Game::Character::CharacterController::PlayerSetuperHelper* defaultHelper);
};

}  // namespace Game::Tools
