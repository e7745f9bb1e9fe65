// The kinds of camera effects that callers and camera event volumes play by kind.
#pragma once

namespace Game::Character::CameraEffects {

enum class Type : int {
    Explosion = 0,
    Stomp = 1,
    Earthquake = 2,
    Yes = 3,
    No = 4,
    FireKick = 5,
    SprintShake = 6,
};

}  // namespace Game::Character::CameraEffects
