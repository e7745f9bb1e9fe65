// The shake while the hero sprints, played looped by the move state.
#pragma once

#include "game/camera/effects/ShakeEffect.h"

namespace Game::Character::Effects {

class SprintShake final : public ShakeEffect {};

}  // namespace Game::Character::Effects
