// A box whose walkable surface the navigation bake gives an area (water, a no-go zone).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

class NavMeshModifierVolume : public Component {
public:
    // In the object's space.
    Vector3 Center{0.0f};
    Vector3 Size{4.0f};
    int Area = NavMesh::NotWalkable;
};

}  // namespace Engine
