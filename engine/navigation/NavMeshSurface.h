// The navigation mesh of a scene: bakes it from the static colliders of the loaded scenes (with
// their modifiers), or takes data baked earlier, and makes it the world's mesh while enabled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace Engine {

class NavMeshSurface : public Component {
public:
    NavMeshBuildSettings Settings;
    // Layers whose colliders are baked.
    LayerMask Layers = LayerMask::All();
    int DefaultArea = NavMesh::Walkable;
    // The mesh this surface shows; set it to use a mesh baked before.
    std::shared_ptr<const NavMeshData> Data;

    // Bakes from the loaded scenes now and shows the result; false (with the reason) when
    // nothing could be built.
    bool BuildNavMesh(std::string* error = nullptr);

    // Every static, solid collider on the layers as world triangles (one source per area), and
    // every modifier volume.
    static void CollectSources(LayerMask layers, int defaultArea,
                               std::vector<NavMeshBuildSource>& sources,
                               std::vector<NavMeshBuildVolume>& volumes);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool shown = false;
};

}  // namespace Engine
