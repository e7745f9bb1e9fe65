// The failure the game raises for broken set-up; its message is the text the caller sees.
#pragma once

#include <stdexcept>

namespace Game {

class GameException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Game
