// Marks an object and everything below it for the navigation bake: another area for its
// colliders (roads, sidewalks), or left out of the mesh.
#pragma once

#include "engine/core/Component.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

class NavMeshModifier : public Component {
public:
    bool OverrideArea = false;
    int Area = NavMesh::Walkable;
    bool IgnoreFromBuild = false;
};

}  // namespace Engine
