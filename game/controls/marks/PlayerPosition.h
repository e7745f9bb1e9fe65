// Where the player is, for what points at things around the player (screen marks, searches).
#pragma once

#include <optional>

#include "engine/core/Math.h"

// The player's position through the interactions service; none while the scene has no such
// service or no hero body.
std::optional<Engine::Vector3> PlayerPosition();
