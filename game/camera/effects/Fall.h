// A hard landing: the view dips on a spring pushed for a few frames, by at most 2 m and less for
// slow landings. The player's landing sets the impact speed and plays it.
#pragma once

#include "game/camera/effects/SpringEffect.h"

namespace Game::Character::Effects {

class Fall final : public SpringEffect {
public:
    // [Units: metres per second] Added to the spring's velocity once a frame for ForceFrames
    // frames.
    float Force = 6.0f;
    int ForceFrames = 4;
    // [Units: metres per second] The landing's speed: 10 and more allow the full 2 m dip.
    float ImpactVelocity = 0.0f;

    // Short of a fade-in, the dip keeps to its limit from the first frame.
    Fall() {
        Strength = 30.0f;
        Length = 1.2f;
        FadeIn = 0.0f;
        FadeOut = 0.4f;
    }

    void Init() override;
    // [Units: metres] The deepest dip of the running landing.
    float DistanceMax() const { return distanceMax; }

protected:
    void OnPlay() override;
    void OnUpdate() override;

private:
    int frameCounter = 0;
    float distanceMax = 0.0f;
};

}  // namespace Game::Character::Effects
