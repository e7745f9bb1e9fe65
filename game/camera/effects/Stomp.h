// A bounce of the view up and down, as after a heavy step.
#pragma once

#include "game/camera/effects/SpringEffect.h"

namespace Game::Character::Effects {

class Stomp final : public SpringEffect {
public:
    Stomp() {
        Distance = 0.25f;
        Strength = 200.0f;
        FadeIn = 0.0f;
    }

protected:
    void OnUpdate() override;
};

}  // namespace Game::Character::Effects
