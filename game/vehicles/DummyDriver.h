// The seated driver of a car: the body shown in the seat and the person who steps out. So far
// also what its hit box needs: its death at the wheel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Game::Vehicle {

class DummyDriver : public Engine::Component {
public:
    // Template of the seated body.
    Engine::Ref<Engine::SceneObject> DriverModel;
    // Template of the NPC that steps out (a BaseNPC with its status).
    Engine::Ref<Engine::SceneObject> DriverNPC;
    bool DriverDead = false;

    // Shot dead at the wheel: the vehicle under the driver stops.
    void DriverDie();
};

}  // namespace Game::Vehicle
