// A shake of the head: the view swings left and right.
#pragma once

#include "game/camera/effects/NodEffect.h"

namespace Game::Character::Effects {

class No final : public NodEffect {
protected:
    void Turn(Engine::Transform& view, float swing) override;
};

}  // namespace Game::Character::Effects
