// The hero's body that the user steers; so far only the object the services follow.
#pragma once

#include "engine/core/Component.h"

namespace Game::Character::CharacterController {

class Player : public Engine::Component {};

}  // namespace Game::Character::CharacterController
