// The seated driver of a car: the body shown in the seat and the person who steps out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Game::Vehicle {

class DummyDriver : public Engine::Component {
public:
    // Template of the seated body.
    Engine::Ref<Engine::SceneObject> DriverModel;
    // Template of the NPC that steps out.
    Engine::Ref<Engine::SceneObject> DriverNPC;
};

}  // namespace Game::Vehicle
