// Marks the colliders that set off camera events: the player's body carries it.
#pragma once

#include "engine/core/Component.h"

namespace Game::Character::Events {

class CameraTrigger : public Engine::Component {};

}  // namespace Game::Character::Events
