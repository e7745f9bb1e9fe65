// Switches its pooled object off a set time after each switch-on (5 s unless authored).
#pragma once

#include "engine/core/Component.h"

class TurnOffIn10sec : public Engine::Component {
public:
    // [Units: seconds] [Limits: >= 0]
    float timeDelay = 5.0f;

    void OnEnable() override;
    void Update() override;

private:
    bool isTimerOn = false;
    float timer = 0.0f;
};
