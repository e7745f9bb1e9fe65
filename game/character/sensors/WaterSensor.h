// Tells a body whether it is in water and at what height the surface lies: it counts the water
// trigger volumes (colliders on the "Water" layer) its collider is inside. A collider on another
// object (a probe that stays on where the body's own is off) reports through WaterEnter and
// WaterExit; the sensor then no longer counts what its own object's colliders meet.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "game/character/sensors/SurfaceStatePack.h"

namespace Game::Character {

class WaterSensor : public Engine::Component {
public:
    static constexpr float defaultSurfaceHeight = -1000.0f;
    // The number of the "Water" layer, -1 until the first sensor wakes.
    static int WaterLayerNumber;

    bool DebugLog = false;
    // Its own collider unless set.
    Engine::Ref<Engine::Collider> sensorCollider;
    // Whether the trigger events of the sensor's own object count: not once its collider is
    // another object's.
    bool CountsOwnTriggers() const;

    bool InWater() const { return currSurfaceStatePack.InWater; }
    bool AboveWater() const { return currSurfaceStatePack.AboveWater; }
    // [Units: metres] the height of the last water surface met; -1000 before any.
    float CurrWaterSurfaceHeight() const { return waterHeight; }
    int WaterTriggersCount() const { return waterTriggersCount; }

    // One check now.
    virtual void Init();
    // Out of every volume, with no surface known.
    virtual void Reset();
    virtual void CheckSurface();

    void Awake() override;
    void Start() override { gameIsStarted = true; }
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    // A trigger met or left by the sensor's collider.
    void WaterEnter(Engine::Collider& other);
    void WaterExit(Engine::Collider& other);

protected:
    float waterHeight = defaultSurfaceHeight;
    SurfaceStatePack currSurfaceStatePack;
    int waterTriggersCount = 0;
    Engine::Ref<Engine::Collider> lastEnteredTrigger;
    bool gameIsStarted = false;
};

}  // namespace Game::Character
