#include "game/controls/input/GameInput.h"

namespace Game::Character::Input {

void GameInput::Awake() {
    mouseFilter = InputFilter(10, 0.5f);
    padFilter = InputFilter(10, 0.6f);
    ResetInputArray = true;
}

}  // namespace Game::Character::Input
