// Put on the hips of a ragdoll whose body will not get up; explosions push what carries it.
#pragma once

#include "engine/core/Component.h"

namespace Game::Enemy {

class RagdollMark : public Engine::Component {};

}  // namespace Game::Enemy
