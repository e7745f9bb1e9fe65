// The burnt-out wreck left by a destroyed vehicle: its wheels fly off to either side, and after
// a while they are put back and the wreck goes back to the pool.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Engine {
class Rigidbody;
class SceneObject;
}  // namespace Engine

namespace Game::Vehicle {

class DestroyedCar : public Engine::Component {
public:
    // A wheel's place on the wreck, recorded once.
    struct StartedTranform {
        Engine::Ref<Engine::SceneObject> Object;
        Engine::Vector3 LocalPosition{0.0f};
        Engine::Quaternion LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    std::vector<Engine::Ref<Engine::Rigidbody>> LeftWheels;
    std::vector<Engine::Ref<Engine::Rigidbody>> RightWheels;
    // [Units: newtons] along the wreck's side axis.
    float WheelPushStrength = 10.0f;

    // Records the wheels' places the first time, then throws the wheels off.
    void Init();
    // Puts the wheels back and returns the wreck to the pool after the delay.
    void DeInitWithDelay(float delay);

    const std::vector<StartedTranform>& StartedTranforms() const { return startedTranforms; }

private:
    Engine::Routine ReturnAfter(float delay);

    std::vector<StartedTranform> startedTranforms;
};

}  // namespace Game::Vehicle
