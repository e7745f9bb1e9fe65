// A vehicle's sound set: the engine loops by gear and the click of a gear change.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Game::Vehicle {

class VehicleSound : public Engine::Component {
public:
    Engine::AudioClipPtr GearShiftSound;
    // One loop per gear; the last one serves the gears above.
    std::vector<Engine::AudioClipPtr> EngineSounds;
};

}  // namespace Game::Vehicle
