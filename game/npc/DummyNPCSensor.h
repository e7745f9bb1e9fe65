// The trigger in front of a walking NPC: while something stands in it, and for a second after,
// the NPC does not walk on.
#pragma once

#include "engine/core/Component.h"

namespace Game::Enemy {

class DummyNPCSensor : public Engine::Component {
public:
    // [Units: seconds] the sensor holds the NPC after the obstacle has gone.
    static constexpr float HoldTime = 1.0f;

    bool CanMove() const { return counter <= 0.0f; }

    void OnDisable() override { counter = 0.0f; }
    void Update() override;
    void OnTriggerStay(Engine::Collider& other) override;

private:
    float counter = 0.0f;
};

}  // namespace Game::Enemy
