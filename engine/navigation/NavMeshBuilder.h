// Bakes navigation meshes with Recast from world geometry: triangle meshes and boxes, each with
// an area, and volumes that give a region its area (water, roads).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshData.h"

namespace Engine {

enum class NavMeshBuildSourceShape { Mesh, Box };

struct NavMeshBuildSource {
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Mesh;
    // Local to world placement of the shape.
    Matrix4x4 transform{1.0f};
    // Box: full size, centred on the transform's origin.
    Vector3 size{1.0f};
    // Mesh: triangles wound so that (v1 - v0) x (v2 - v0) points out of the surface.
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    // Walkable faces of the source get this area; "Not Walkable" makes it a pure obstacle.
    int area = 0;

    static NavMeshBuildSource Box(const Vector3& center, const Vector3& size, int area = 0,
                                  const Quaternion& rotation = Quaternion{1, 0, 0, 0});
};

// A box in world space that re-marks the walkable surface inside it with an area.
struct NavMeshBuildVolume {
    Bounds bounds;
    int area = 0;
};

class NavMeshBuilder {
public:
    // Bakes the sources inside bounds (world space). Null with the reason in error when nothing
    // can be built (empty bounds, bad settings).
    static std::shared_ptr<NavMeshData> BuildNavMeshData(
        const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
        const Bounds& bounds, const std::vector<NavMeshBuildVolume>& volumes = {},
        std::string* error = nullptr);
    // The bounds of every source, for a bake of everything given.
    static Bounds CalculateBounds(const std::vector<NavMeshBuildSource>& sources);
};

}  // namespace Engine
