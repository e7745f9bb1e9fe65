// Base of the bouncing effects (stomp, blast, landing): a damped spring whose offset moves the
// camera, weighted by the fades.
#pragma once

#include "game/camera/effects/CameraEffect.h"
#include "game/camera/effects/Spring.h"

namespace Game::Character::Effects {

class SpringEffect : public CameraEffect {
public:
    // [Units: kilograms] [Limits: 0 < value] A mass of 0 would divide by zero.
    float Mass = 1.0f;
    // [Units: metres] The offset the spring starts from.
    float Distance = 0.0f;
    // The spring constant.
    float Strength = 100.0f;
    float Damping = 5.0f;

    void Init() override;

protected:
    // The spring at rest at Distance.
    void OnPlay() override;
    // One spring step of the frame; the offset, already weighted by SpringFactor.
    float StepSpring();
    // The raw offset after the last step.
    float Offset() const { return spring.distance; }

    Spring spring;
};

}  // namespace Game::Character::Effects
