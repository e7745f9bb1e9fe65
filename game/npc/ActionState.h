// What the combat controller is about: nothing, a fight, or a flight.
#pragma once

namespace Game::Enemy {

enum class ActionState : int {
    None = 0,
    // Never entered.
    Waypoints = 1,
    Enemy = 2,
    RunOut = 3,
};

}  // namespace Game::Enemy
