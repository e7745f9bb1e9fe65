/*
 * Checks for a player before asking where it is, so callers can choose a fallback.
 */
#include "game/controls/marks/PlayerPosition.h"

#include "game/character/interactions/PlayerInteractionsManager.h"

std::optional<Engine::Vector3> PlayerPosition(
    const Game::Character::PlayerInteractionsManager& interactions) {
    if (!interactions.Player()) return std::nullopt;
    return interactions.GetPlayerPosition();
}
