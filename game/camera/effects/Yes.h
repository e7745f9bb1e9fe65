// A nod: the view swings up and down.
#pragma once

#include "game/camera/effects/NodEffect.h"

namespace Game::Character::Effects {

class Yes final : public NodEffect {
protected:
    void Turn(Engine::Transform& view, float swing) override;
};

}  // namespace Game::Character::Effects
