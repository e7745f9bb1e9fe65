// Keeps a wheel's model on its wheel collider, and lets an airborne wheel grow a little so that
// a landing catches the ground, shrinking back once it is down.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/util/SlowUpdateProc.h"

namespace Engine {
class WheelCollider;
}

namespace Game::Vehicle {

class SimpleWheelController : public Engine::Component {
public:
    Engine::Ref<Engine::WheelCollider> Wheel;
    // Default: the first child.
    Engine::Ref<Engine::Transform> WheelModel;
    // A two-wheeler's front wheel is drawn under this point, at the pose's height.
    Engine::Ref<Engine::Transform> WheelPoint;
    bool IsBikeWheel = false;

    float StartWheelRadius() const { return startWheelRadius; }
    float MaxWheelRadius() const { return maxWheelRadius; }
    void ResetWheelCollider();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SlowUpdate();

    float maxWheelRadius = 0.0f;
    float startWheelRadius = 0.0f;
    std::optional<SlowUpdateProc> slowUpdate;
};

}  // namespace Game::Vehicle
