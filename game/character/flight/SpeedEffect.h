// Speed lines in front of the camera: the faster the hero's body moves, the nearer they come;
// below their enabling speed they sit behind the camera.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Rigidbody;
}

class SpeedEffect : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Transform>> lines;
    // [Units: metres] the effect's local z at the enabling speed and at full speed.
    float minZPos = -8.0f;
    float maxZPos = -4.0f;
    // [Units: metres] each line's base local z and its random spread (±).
    float lineLocalZPos = 10.0f;
    float deltaZ = 0.5f;
    // [Units: degrees] random roll of the effect (±).
    float deltaRot = 0.5f;
    // [Units: metres per second] the full effect, and where it starts.
    float velocityForMaxEffect = 20.0f;
    float velocityForEnableEffect = 5.0f;

    // The rigid body of the player's current body, or null.
    static Engine::Rigidbody* curRbody();
    // [Units: metres] the effect's local z at the speed.
    float ZPositionForSpeed(float speed) const;

    void Update() override;

private:
    void RandomizeLinesZPositions();
};
