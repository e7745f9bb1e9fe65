// A box that cuts a hole in the navigation mesh while it is enabled (a parked vehicle), so that
// agents plan their paths around it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class NavigationSystem;

class NavMeshObstacle : public Component {
public:
    // Box in the object's space.
    Vector3 Center{0.0f};
    Vector3 Size{1.0f};
    // Only carving obstacles change the mesh; others are left to local steering, which this
    // engine's agents don't do, so they have no effect.
    bool Carving = false;
    // Carve only once the obstacle has stood still for CarvingTimeToStationary seconds.
    bool CarveOnlyStationary = true;
    float CarvingMoveThreshold = 0.1f;
    float CarvingTimeToStationary = 0.5f;

    // Whether the box is cut into the mesh right now.
    bool IsCarved() const { return carvedRef != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    unsigned int carvedRef = 0;
    Vector3 carvedCenter{0.0f};
    Vector3 carvedHalfExtents{0.0f};
    float carvedYaw = 0.0f;
    Vector3 lastCenter{0.0f};
    float stillTime = 0.0f;
    bool registered = false;
};

}  // namespace Engine
