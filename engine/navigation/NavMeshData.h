// A baked navigation mesh: its build settings and tiles, saved to and loaded from a file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// How a mesh is baked. Distances in metres, the slope in degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentSlope = 45.0f;
    float agentClimb = 0.4f;
    // Horizontal voxel size; the vertical one is half of it.
    float voxelSize = 0.25f;
    // Tile edge in voxels (at most 255: a tile's layers are byte-addressed).
    int tileSize = 64;
    // Walkable islands smaller than this (square metres) are dropped.
    float minRegionArea = 2.0f;
    // Carving obstacles that can be on the mesh at once.
    int maxObstacles = 256;
};

class NavMeshData {
public:
    // File layout version; a file of another version is refused.
    static constexpr uint32_t FileMagic = 0x4D4E434F;  // "OCNM"
    static constexpr uint32_t FileVersion = 1;

    const NavMeshBuildSettings& Settings() const { return settings; }
    // The baked area in world space.
    const Bounds& GetBounds() const { return bounds; }
    int TileCount() const { return static_cast<int>(tiles.size()); }

    // Writes the file; false with the reason in error when it can't.
    bool Save(const std::string& path, std::string* error = nullptr) const;
    // Reads a file written by Save. A file with another magic number, version, a damaged body or
    // contents no bake could have written (an empty grid, tiles of the wrong size) is refused:
    // null, the reason in error and an error line naming the file.
    static std::shared_ptr<NavMeshData> Load(const std::string& path, std::string* error = nullptr);

    // The grid the tiles sit on, as the runtime mesh needs it.
    struct Grid {
        Vector3 origin{0.0f};
        float cellSize = 0.25f;
        float cellHeight = 0.125f;
        int tilesX = 0;
        int tilesZ = 0;
        int walkableHeight = 0;  // voxels
        int walkableClimb = 0;   // voxels
        int walkableRadius = 0;  // voxels
        int maxLayersPerTile = 4;
    };
    const Grid& GetGrid() const { return grid; }
    // Each tile layer as the tile cache stores it.
    const std::vector<std::vector<uint8_t>>& Tiles() const { return tiles; }

private:
    friend class NavMeshBuilder;
    NavMeshBuildSettings settings;
    Bounds bounds;
    Grid grid;
    std::vector<std::vector<uint8_t>> tiles;
};

}  // namespace Engine
