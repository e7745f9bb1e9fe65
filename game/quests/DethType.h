// How the player died, as the player-dead event carries it to the quests and achievements (the
// suicide achievement counts the kinds).
#pragma once

namespace Game::GlobalComponent::Qwest {

enum class DethType : int {
    None = 0,
    Drowing = 1,
    Falling = 2,
    Explosion = 3,
    CarAccident = 4,
    Shooting = 5,
};

}  // namespace Game::GlobalComponent::Qwest
