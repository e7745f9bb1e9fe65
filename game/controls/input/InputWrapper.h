// Whether the input comes from a phone's screen: the hub copies its MobileInput here each frame
// for the camera package's own presets.
#pragma once

namespace Game::Character::Input {

class InputWrapper {
public:
    static inline bool Mobile = false;
};

}  // namespace Game::Character::Input
