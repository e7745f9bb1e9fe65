// Renderers that move with one transform above them (the parts of a figure, on the bones below
// its hips), so that a camera tests one sphere around that transform before any of them: a
// sphere out of sight, or small parts all beyond the detail distance, hides them all without
// their bones' matrices. What is seen and counted is the same as testing each one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace Engine {

class Renderer;
class Transform;
struct QualityLevel;

namespace detail {

class RendererGroups {
public:
    // Puts the renderer into the group of the root (one is made for a new root); a renderer
    // not below the root leaves it at the next pass.
    void Join(Renderer& r, Transform& root);
    // A switched-on renderer goes back to the loose list.
    void Leave(Renderer& r);
    // The renderer's mesh or its bounds changed: its group works its reach out again.
    void Invalidate(Renderer& r);
    // Groups whose renderers are all switched off cost nothing.
    void Enabled(Renderer& r, bool on);

    // Decides, for one camera, which groups are wholly hidden.
    void Prepare(const FrustumPlanes& planes, const Vector3& eye, const QualityLevel& q);

    struct Group {
        Ref<Transform> root;
        // Switched on or not. The switched-on ones are on no other list of renderers, so that
        // a hidden group is counted without reading any of them.
        std::vector<Renderer*> members;
        int enabled = 0;
        bool live = false;
        // Switched-on members by their layer as of the last Prepare.
        int32_t layerBits = 0;
        uint16_t layerCount[32] = {};
        // Worked out when the shape below the root last changed: no point of a member's world
        // box lies further from the root than reach, nor is any member's box larger than
        // extent, both in the root's own units.
        uint64_t shapeStamp = 0;
        bool shaped = false;
        float reach = 0.0f;
        float extent = 0.0f;
        bool hidden = false;
    };
    const std::vector<Group>& All() const { return groups; }

private:
    void Reshape(Group& g);
    void Dissolve(Group& g);
    static void Count(Group& g, int layer, int delta);
    // Back onto the loose list, where a mesh may settle into the grid again.
    static void Loosen(Renderer& r);

    std::vector<Group> groups;
    std::vector<int> freeSlots;
    uint64_t seenUnsteadyMeshes = 0;
    uint64_t seenLayerChanges = ~uint64_t(0);
};

}  // namespace detail
}  // namespace Engine
