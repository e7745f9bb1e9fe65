// The kick of a fire kick shot: the view tips up by KickAngle and settles back.
#pragma once

#include "game/camera/effects/CameraEffect.h"

namespace Game::Character::Effects {

class FireKick final : public CameraEffect {
public:
    // [Units: seconds] [Limits: 0 <= value <= Length] How long the view takes to tip up.
    float KickTime = 0.1f;
    // [Units: degrees] The kick's peak; the weapon sets it to the shot's power.
    float KickAngle = 5.0f;

    FireKick() { Length = 0.5f; }

    // [Units: degrees] The tip laid on the view in the last frame.
    float Tip() const { return -diff; }

protected:
    void OnPlay() override;
    void OnUpdate() override;

private:
    float diff = 0.0f;
};

}  // namespace Game::Character::Effects
