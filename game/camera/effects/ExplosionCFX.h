// A blast nearby: the view is thrown toward the blast and back on a spring, and shakes.
#pragma once

#include "game/camera/effects/SpringEffect.h"

namespace Game::Character::Effects {

class ExplosionCFX final : public SpringEffect {
public:
    // The world point of the blast; set before Play.
    Engine::Vector3 position{0.0f};
    // [Units: degrees] The shake's peak turn.
    float Size = 1.0f;
    float Speed = 10.0f;

    ExplosionCFX() {
        Distance = 0.5f;
        Strength = 120.0f;
        Damping = 4.0f;
        FadeIn = 0.0f;
    }

protected:
    void OnPlay() override;
    void OnUpdate() override;

private:
    float size = 0.0f;
    // The unit direction from the camera to the blast when it played.
    Engine::Vector3 v0{0.0f};
    Engine::Vector3 diff{0.0f};
};

}  // namespace Game::Character::Effects
