// Small pieces the baker and the runtime mesh share over Recast and Detour: the tile layer
// codec, the polygon area and flag rule, and owning handles.
#pragma once

#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstring>

namespace Engine::NavDetail {

// Tile layers are kept as they are: they are small, and a save stays a plain copy.
struct RawCompressor : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, bufferSize);
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    // The buffer has room for a layer's four byte grids; a stored layer holds the first three
    // (heights, areas, connections) and the regions are built from them. Anything shorter or
    // longer is not a layer of this size, and would leave part of it unset.
    dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) override {
        if (maxBufferSize % 4 != 0 || compressedSize != maxBufferSize / 4 * 3)
            return DT_FAILURE | DT_INVALID_PARAM;
        std::memcpy(buffer, compressed, compressedSize);
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Voxels carry area + 1 so that 0 stays Recast's "not walkable"; polygons carry the area itself
// and one flag bit per area, which is what area masks filter on.
inline unsigned char VoxelArea(int area) {
    return static_cast<unsigned char>(area + 1);
}

struct AreaFlagsProcess : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        // Polygon heights are the tops of their voxels; half a voxel down centres them on the
        // surface.
        params->bmin[1] -= params->ch * 0.5f;
        for (int i = 0; i < params->polyCount; ++i) {
            int area = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? 0 : polyAreas[i] - 1;
            if (area < 0 || area >= 16) area = 0;
            polyAreas[i] = static_cast<unsigned char>(area);
            polyFlags[i] = static_cast<unsigned short>(1u << area);
        }
    }
};

}  // namespace Engine::NavDetail
