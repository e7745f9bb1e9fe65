// One of the autopilot's five box sensors around its car: it reports what stays inside it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Vehicle {

class Autopilot;

class CollisionTrigger : public Engine::Component {
public:
    enum class Sensor : int32_t {
        Front = 0,
        Right = 1,
        Left = 2,
        RightBlocking = 3,
        LeftBlocking = 4,
    };

    Sensor SensorType = Sensor::Front;

    void Awake() override;
    void Update() override;
    void OnTriggerStay(Engine::Collider& other) override;

private:
    Engine::Ref<Autopilot> autopilot;
};

}  // namespace Game::Vehicle
