// An NPC's temper: cowards flee from any alarm, the others weigh it.
#pragma once

namespace Game::Enemy {

enum class ActionType : int {
    Coward = 0,
    Neutral = 1,
    Agressive = 2,
};

}  // namespace Game::Enemy
