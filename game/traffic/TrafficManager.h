// The traffic and pedestrian population of the game scene; so far its population limits and the
// spawn timer of the transformer cars.
#pragma once

#include "engine/core/Component.h"

namespace Game::Traffic {

class TrafficManager : public Engine::Component {
public:
    // Target numbers of spawned cars and pedestrians, written by the quality settings.
    int MaxCountVehicles = 0;
    int MaxCountPedestrians = 0;
    // [Units: seconds of game time] of the last transformer car spawned.
    float lastTransformerSpawnTime = 0.0f;

    // Fails with "TrafficManager is not initialized" when none has woken.
    static TrafficManager& Instance();

    // The transformer cars' spawn timer starts again now.
    void ResetTransformersSpawnTime();

    void Awake() override;

private:
    static Engine::Ref<TrafficManager> instance;
};

}  // namespace Game::Traffic
