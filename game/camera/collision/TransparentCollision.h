// A marker for objects the camera sees through: they fade while in the way instead of pushing
// the camera forward.
#pragma once

#include "engine/core/Component.h"

namespace Game::Character::Collision {

class TransparentCollision : public Engine::Component {};

}  // namespace Game::Character::Collision
