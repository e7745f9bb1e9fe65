// A trigger collider of its own, on a body of its own, that hands the water it meets to a water
// sensor elsewhere: the hero's sensor keeps feeling the water through it while his body's
// collider is off, as it is in a vehicle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/character/sensors/WaterSensor.h"

namespace Game::Character {

class WaterSensorProbe : public Engine::Component {
public:
    Engine::Ref<WaterSensor> Sensor;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

}  // namespace Game::Character
