// A ground-shaking shake, played by camera event volumes.
#pragma once

#include "game/camera/effects/ShakeEffect.h"

namespace Game::Character::Effects {

class Earthquake final : public ShakeEffect {};

}  // namespace Game::Character::Effects
