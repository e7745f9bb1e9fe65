// Puts the hero back outside when it ends up inside a closed volume such as a building: random
// steps around the entry point until one lands on the terrain.
#pragma once

#include "engine/core/Component.h"

class DontGoTrowBuilding : public Engine::Component {
public:
    // Tries before the hero is left where it is.
    static constexpr int MaxTries = 131;

    void OnTriggerEnter(Engine::Collider& other) override;
};
