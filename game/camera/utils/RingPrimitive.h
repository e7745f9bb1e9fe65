// A flat elliptical ring mesh for showing areas around the target (the dead zone of the follow
// spring) while tuning the camera.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Engine {
class SceneObject;
}

namespace Game::Character::Utils {

class RingPrimitive {
public:
    // A new object "DebugRing" drawing the ring in the colour, turned 180° about its right axis.
    // Radii and thickness are kept in [0, 100] metres and the segments in [3, 100].
    static Engine::SceneObject* Create(float radiusA, float radiusB, float thickness, int segments,
                                       const Engine::Color& color);
    // The ring's mesh, or null when it would have too many vertices.
    static Engine::MeshPtr Generate(float radiusA, float radiusB, float thickness, int segments);
    // Two vertices per segment (outer, inner) in the x-z plane, triangles seen from both sides.
    // False, logging "Too much vertices!", above 60000 vertices.
    static bool GenerateGeometry(float radiusA, float radiusB, float thickness, int segments,
                                 std::vector<Engine::Vector3>& vertices,
                                 std::vector<int>& triangles);
};

}  // namespace Game::Character::Utils
