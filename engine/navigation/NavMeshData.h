// A baked navigation mesh: its build settings and tiles, saved to and loaded from a file.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// How a mesh is baked. A bake refuses settings outside the limits, and a loaded file whose
// settings are outside them is refused too.
struct NavMeshBuildSettings {
    // [Limits: 0 <= value <= 10] [Units: m]
    float agentRadius = 0.5f;
    // [Limits: 0 < value <= 20] [Units: m]
    float agentHeight = 2.0f;
    // [Limits: 0 <= value <= 90] [Units: degrees]
    float agentSlope = 45.0f;
    // [Limits: 0 <= value <= 10] [Units: m]
    float agentClimb = 0.4f;
    // Horizontal voxel size; the vertical one is half of it. Finer voxels make queries walk
    // more cells than a frame can afford. [Limits: 0.05 <= value <= 2] [Units: m]
    float voxelSize = 0.25f;
    // Tile edge; a tile's layers are byte-addressed. [Limits: 8 <= value <= 255] [Units: voxels]
    int tileSize = 64;
    // Walkable islands smaller than this are dropped. [Limits: 0 <= value <= 10000] [Units: m²]
    float minRegionArea = 2.0f;
    // Carving obstacles that can be on the mesh at once. [Limits: 0 <= value <= 65536]
    int maxObstacles = 256;

    static constexpr float MinVoxelSize = 0.05f;
    static constexpr float MaxVoxelSize = 2.0f;

    // Empty when every field is within its limits; else what is wrong.
    std::string Problem() const;
};

class NavMeshData {
public:
    // File layout version; a file of another version is refused.
    static constexpr uint32_t FileMagic = 0x4D4E434F;  // "OCNM"
    static constexpr uint32_t FileVersion = 1;
    // The tile cache numbers its tile layers with at most 22 bits, keeping the rest for the
    // salt that tells a rebuilt tile from its predecessor: no grid has more layers.
    static constexpr int64_t MaxTileLayers = int64_t{1} << 22;

    const NavMeshBuildSettings& Settings() const { return settings; }
    // The baked area in world space.
    const Bounds& GetBounds() const { return bounds; }
    int TileCount() const { return static_cast<int>(tiles.size()); }

    // Writes the file; false with the reason in error when it can't.
    bool Save(const std::string& path, std::string* error = nullptr) const;
    // Reads a file written by Save. A file with another magic number, version, a damaged body or
    // contents no bake could have written (settings or a grid out of their limits, tiles that
    // don't fit their grid or hold cells no bake writes) is refused: null, the reason in error
    // and an error line naming the file.
    static std::shared_ptr<NavMeshData> Load(const std::string& path, std::string* error = nullptr);
    // The same for the bytes of a file; source names them in the messages.
    static std::shared_ptr<NavMeshData> Read(std::span<const uint8_t> bytes,
                                             const std::string& source,
                                             std::string* error = nullptr);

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
