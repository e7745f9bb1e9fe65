#include "game/controls/marks/PlayerPosition.h"

#include "engine/core/Transform.h"
#include "game/character/player/Player.h"
#include "game/character/interactions/PlayerInteractionsManager.h"

std::optional<Engine::Vector3> PlayerPosition(
    const Game::Character::PlayerInteractionsManager& interactions) {
    // The hero's body stands for the player until the interactions service tells the vehicle
    // driven and the ragdoll's hips apart (its GetPlayerPosition); switch to that then.
    if (auto* player = interactions.Player()) return player->GetTransform().Position();
    return std::nullopt;
}
