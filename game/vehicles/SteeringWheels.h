// The wheels of a vehicle that turn with the steering; the first is a two-wheeler's front wheel.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/WheelCollider.h"

namespace Game::Vehicle {

class SteeringWheels : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::WheelCollider>> Wheels;
};

}  // namespace Game::Vehicle
