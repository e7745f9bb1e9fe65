// Switches its pooled object off a while after it was switched on, so the pool can hand it out
// again.
#pragma once

#include "engine/core/Component.h"

namespace Game::Particles {

class DelayedDisableObject : public Engine::Component {
public:
    // [Units: seconds] [Limits: >= 0]
    float Delay = 1.0f;

    void OnEnable() override { delayTimer = Delay; }
    void Update() override;

private:
    float delayTimer = 0.0f;
};

}  // namespace Game::Particles
