// The model data of a vehicle; so far whether the car radio plays while the player drives it.
#pragma once

#include "engine/core/Component.h"

namespace Game::Vehicle {

class VehicleSpecific : public Engine::Component {
public:
    bool HasRadio = true;
};

}  // namespace Game::Vehicle
