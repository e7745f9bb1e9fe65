// Marks the world rectangle the map's picture covers: centred on its object, Size metres along
// x and z.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class WorldSpaceForMiniMap : public Engine::Component {
public:
    // [Units: metres along x and z] [Limits: > 0]
    Engine::Vector2 Size{2000.0f, 2000.0f};
    Engine::Color GizmoColor{1.0f, 1.0f, 1.0f, 0.75f};

    Engine::Vector3 Centre() const { return GetTransform().Position(); }
};
