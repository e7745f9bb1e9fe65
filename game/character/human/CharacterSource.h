// Marks the object a character's body comes from; no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

namespace Game::Character {

class CharacterSource : public Engine::Component {};

}  // namespace Game::Character
