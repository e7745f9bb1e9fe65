/*
 * Passes its own object's trigger events on to the sensor's WaterEnter and WaterExit, and drops
 * them while no sensor is set.
 */
#include "game/character/sensors/WaterSensorProbe.h"

namespace Game::Character {

void WaterSensorProbe::OnTriggerEnter(Engine::Collider& other) {
    if (WaterSensor* sensor = Sensor.Get()) sensor->WaterEnter(other);
}

void WaterSensorProbe::OnTriggerExit(Engine::Collider& other) {
    if (WaterSensor* sensor = Sensor.Get()) sensor->WaterExit(other);
}

}  // namespace Game::Character
