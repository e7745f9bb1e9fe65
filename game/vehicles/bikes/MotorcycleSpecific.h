// A motorbike's model data: its handlebar, the front wheel's drawing point, the rider's arm
// poses, and how far it leans.
#pragma once

#include "engine/core/Transform.h"
#include "game/vehicles/VehicleSpecific.h"

namespace Game::Vehicle {

class MotorcicleHandsPositionController;

class MotorcycleSpecific : public CarSpecific {
public:
    // [Units: seconds] between updates of the NPC rider's limb targets.
    static constexpr float IKDriverUpdateTime = 3.0f;

    Engine::Ref<Engine::SceneObject> DriverModel;
    Engine::Ref<Engine::Transform> Helm;
    // [Units: degrees] of the handlebar at full steering lock.
    float HelmAngle = 40.0f;
    Engine::Ref<Engine::Transform> FrontWheelPoint;
    Engine::Ref<MotorcicleHandsPositionController> HandsController;
    // [Units: degrees] [Limits: 0..90] the lean into a curve at full steering.
    float MaxLeanAngle = 35.0f;

    MotorcycleSpecific() { GetOutAnimationTime = 3.0f; }
};

}  // namespace Game::Vehicle
