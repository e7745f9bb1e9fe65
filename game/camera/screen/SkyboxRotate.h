// Turns the sky slowly with the game's time.
#pragma once

#include "engine/core/Component.h"

class SkyboxRotate : public Engine::Component {
public:
    // [Units: degrees per second of game time]
    static constexpr float DegreesPerSecond = 0.35f;

    void FixedUpdate() override;
};
