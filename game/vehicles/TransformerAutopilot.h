// The autopilot of an enemy transformer car: where a police car lets its officer out, this one
// stops and the robot turns out of the car to fight the player.
#pragma once

#include "engine/core/Object.h"
#include "game/vehicles/Autopilot.h"

namespace Game::Vehicle {

class TransformerAutopilot : public Autopilot {
public:
    // The robot NPC that turned out of the car.
    Engine::Ref<Engine::SceneObject> transformer;

    // The car stops and the robot named by its transformer marker turns out of it; the robot
    // holds a transformer slot of the traffic until it goes back to the pool.
    void DropPassangers() override;
    void DropedCopKillEvent() override;
    void ChangeDropedCopKillEvent() override;
};

}  // namespace Game::Vehicle
