// A marker in the city that gives its district its pedestrian mix.
#pragma once

#include "engine/core/Component.h"
#include "game/traffic/spawn/PrefabDistribution.h"

namespace Game::Traffic {

class CivilianWeightObject : public Engine::Component {
public:
    bool IsDebug = false;
    // Pedestrian NPC templates.
    PrefabDistribution Distribution;
};

}  // namespace Game::Traffic
