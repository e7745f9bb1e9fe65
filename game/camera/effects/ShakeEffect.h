// Base of the shakes (sprint, earthquake): the view turns by a smoothly wandering random angle,
// the previous frame's turn taken out before the new one is put in.
#pragma once

#include "game/camera/effects/CameraEffect.h"

namespace Game::Character::Effects {

class ShakeEffect : public CameraEffect {
public:
    // [Units: degrees] The peak turn.
    float Size = 1.0f;
    // How fast the turn wanders.
    float Speed = 10.0f;

protected:
    void OnPlay() override;
    void OnUpdate() override;

    // The turn laid on the view last frame.
    Engine::Vector3 diff{0.0f};
    float size = 0.0f;
};

}  // namespace Game::Character::Effects
