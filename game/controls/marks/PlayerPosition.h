// Where the player is, for what points at things around the player (screen marks, searches).
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Game::Character {
class PlayerInteractionsManager;
}

// The player's position as the interactions service knows it; none without a hero body.
std::optional<Engine::Vector3> PlayerPosition(
    const Game::Character::PlayerInteractionsManager& interactions);
