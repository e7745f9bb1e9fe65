// A helicopter's model data: the animator of its cabin door and how long getting out takes.
#pragma once

#include "engine/core/Object.h"
#include "game/vehicles/VehicleSpecific.h"

namespace Engine {
class Animator;
}

namespace Game::Vehicle {

class HelicopterSpecific : public VehicleSpecific {
public:
    static constexpr const char* OpenCabineTrigger = "Open";
    static constexpr const char* EnterAnimatorBool = "EnterIn";

    Engine::Ref<Engine::Animator> CabinAnimator;
    // [Units: seconds] [Limits: 0..30] from the cabin opening to the ride's end.
    float GetOutAnimationTime = 3.0f;
};

}  // namespace Game::Vehicle
