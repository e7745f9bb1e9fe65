// The movement driver's sensor: the water volumes around the body and, by a ray straight down,
// the ground and the water surface below it.
#pragma once

#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/character/sensors/WaterSensor.h"

namespace Game::Character {

class SurfaceSensor : public WaterSensor {
public:
    static constexpr int MaxHits = 10;

    bool PSS_DebugLog = false;
    // Layers of the ground and of the water surfaces the ray looks for.
    Engine::LayerMask SurfaceLayerMask = Engine::LayerMask::All();
    // [Units: metres] from the object's position to the ray's start.
    Engine::Vector3 TransformPositionOffset{0.0f};
    // [Units: metres] [Limits: > 0]
    float CheckingRayLenght = 3.0f;

    // [Units: metres] the highest ground under the body at the last check that found some.
    float CurrGroundSurfaceHeight() const { return groundHeight; }
    const SurfaceStatePack& CurrSurfaceStatePack() const { return currSurfaceStatePack; }
    bool AboveGround() const { return currSurfaceStatePack.AboveGround; }
    void SetAboveGround(bool value) { currSurfaceStatePack.AboveGround = value; }

    void CheckSurface() override;
    void Awake() override;

protected:
    std::vector<Engine::RaycastHit> surfaceRaycastHits;
    float groundHeight = defaultSurfaceHeight;
};

}  // namespace Game::Character
