// The two-wheeler's trigger: anything but the player or a sensor that runs into it while the
// player rides throws the rider off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Vehicle {

class VehicleController;

class BikeTrigger : public Engine::Component {
public:
    // The ride of the body above; set by Init.
    Engine::Ref<VehicleController> controller;
    // The layer "CollisionSensor", -1 until the first trigger wakes.
    static int collisionSensorLayerNumber;

    // When a ride starts: takes the ride of the body it belongs to.
    void Init();

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Game::Vehicle
