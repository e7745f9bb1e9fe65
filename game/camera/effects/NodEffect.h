// Base of the head motions (a nod, a shake of the head): the view swings to and fro about one
// axis while the camera holds the place where the motion began, gliding back to the mode's
// place as the motion fades out.
#pragma once

#include "game/camera/effects/CameraEffect.h"

namespace Game::Character::Effects {

class NodEffect : public CameraEffect {
public:
    // [Units: degrees] The peak swing.
    float Angle = 1.0f;
    // [Units: radians per second] Of the swing's sine.
    float Speed = 10.0f;

protected:
    void OnPlay() override;
    void OnUpdate() override;
    // Turns the view by `swing` degrees about the kind's axis, less the last frame's.
    virtual void Turn(Engine::Transform& view, float swing) = 0;

    // The swing laid on the view last frame.
    float diff = 0.0f;
    float size = 0.0f;
    Engine::Vector3 origPos{0.0f};
    Engine::Vector3 currPos{0.0f};
};

}  // namespace Game::Character::Effects
