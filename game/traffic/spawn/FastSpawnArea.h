// A zone in which transformer cars appear without waiting while the player stands in it.
#pragma once

#include "engine/core/Component.h"

class FastSpawnArea : public Engine::Component {
public:
    // [Units: seconds] the player counts as in a zone this long after he was last seen in one.
    static constexpr float dt = 1.0f;
    bool DebugLog = false;

    // Game time the player last stood in any zone; 0 until he first does.
    static float lastTimeTriggerStay;
    static bool PlayerInArea();

    void OnTriggerStay(Engine::Collider& other) override;
};
