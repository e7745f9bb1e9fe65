// Mesh renderers that stand still, bucketed into square cells of the ground by where they stand,
// so that a camera skips every cell it cannot see instead of testing each renderer in it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Renderer;
class Transform;

namespace detail {

class RendererGrid {
public:
    // [Units: metres]
    static constexpr float CellSize = 32.0f;
    // A renderer joins a cell once its transform has kept still this long. [Units: frames]
    static constexpr int64_t StillFrames = 30;

    // What a camera reads of every cell comes first, to share the fewest cache lines.
    struct Cell {
        // Holds every member's bounds as they were when it joined; it only grows until the
        // cell empties, so it is never too small.
        Bounds box;
        float largestExtent = 0.0f;
        int32_t layerBits = 0;  // layers with at least one member
        std::vector<Renderer*> members;
        // Each member's world bounds, in the same order: a member keeps still, and its mesh
        // and its mesh's bounds stay as they were, or it leaves the cell.
        std::vector<Bounds> bounds;
        uint16_t layerCount[32] = {};
    };

    // Puts a still mesh renderer into its cell; false when it cannot join (not a still mesh).
    bool Add(Renderer& r);
    void Remove(Renderer& r);
    // Members whose transform moved, whose mesh was swapped or whose mesh's bounds changed
    // leave for the loose list; layers switched on members are counted again.
    void Sync(std::vector<Renderer*>& loose);
    // Takes a member out of its cell and back onto the loose list.
    void Demote(Renderer& r, std::vector<Renderer*>& loose);

    const std::vector<Cell>& Cells() const { return cells; }

private:
    Cell& CellAt(const Vector3& p, int& index);
    void Count(Cell& cell, int layer, int delta);

    std::vector<Cell> cells;
    std::unordered_map<int64_t, int> cellIndex;
    std::vector<Transform*> movedScratch;
    uint64_t seenUnsteadyMeshes = 0;
    uint64_t seenLayerChanges = 0;
};

}  // namespace detail
}  // namespace Engine
