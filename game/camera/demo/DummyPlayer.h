// The bare body of the camera demos: with the third-person presets it walks relative to the
// camera and tells the camera mode whether it sprints or aims; with the RPG and RTS presets it
// walks to the last clicked point.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Game::Character::Input {
class InputManager;
}

namespace Game::Character {

class DummyPlayer : public Engine::Component {
public:
    // The camera the moves are relative to; the main camera's when unset.
    Engine::Ref<Engine::Transform> cam;
    // [Units: metres per second] of the click-to-walk presets.
    static constexpr float WaypointSpeed = 1.0f;
    // [Units: metres per fixed step at full stick]
    float StepLength = 0.1f;

    const Engine::Vector3& TargetPos() const { return targetPos; }

    void Start() override;
    void FixedUpdate() override;

private:
    void MoveByStick(Input::InputManager& hub);
    void MoveToWaypoint(Input::InputManager& hub);

    Engine::Ref<Input::InputManager> InputManager;
    Engine::Vector3 targetPos{0.0f};
};

}  // namespace Game::Character
