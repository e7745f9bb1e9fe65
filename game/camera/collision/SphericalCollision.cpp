/*
 * Sweeps a sphere from the anchor toward the camera, after testing whether the sphere would
 * already start inside a blocker. In that case a thin ray takes its place, and the hits of either
 * go through the same evaluation. Both buffers are kept between calls.
 */
#include "game/camera/collision/SphericalCollision.h"

#include "engine/physics/Physics.h"
#include "game/camera/config/Config.h"

namespace Game::Character::Collision {

using Engine::Physics;
using Engine::Ray;

SphericalCollision::SphericalCollision(Config& c) : ViewCollision(c) {
    hits.reserve(32);
    // Sized, not just reserved: the overlap query writes into existing slots, so 16 colliders are
    // the most it can report.
    overlaps.resize(16);
}

float SphericalCollision::Process(const Engine::Vector3& cameraTarget,
                                  const Engine::Vector3& cameraDir, float distance) {
    const Config& c = *config;
    const float r = c.GetFloat("SphereCastRadius");
    const float tolerance = c.GetFloat("SphereCastTolerance");
    // The direction points away from the camera, so the sphere starts in front of the anchor and
    // just touches it. With r 0.3 and distance 4, the sweep of 4.3 carries its centre from 0.3 in
    // front to 4 behind.
    const Engine::Vector3 start = cameraTarget + cameraDir * r;

    const int n = Physics::OverlapSphereNonAlloc(start, r, overlaps, Physics::DefaultRaycastLayers);
    const std::string& ignoreTag = c.GetString("IgnoreCollisionTag");
    const std::string& transparentTag = c.GetString("TransparentCollisionTag");
    bool inside = false;
    // One real blocker settles it; ignored and transparent colliders around the start do not give
    // up the sphere.
    for (int i = 0; i < n && !inside; ++i)
        inside = overlaps[static_cast<size_t>(i)] &&
                 GetCollisionClass(*overlaps[static_cast<size_t>(i)], ignoreTag, transparentTag) ==
                     CollisionClass::Collision;

    if (inside)
        Physics::RaycastAll(Ray(cameraTarget + cameraDir * (2.0f * r), -cameraDir), hits,
                            tolerance + (distance - r));
    else
        Physics::SphereCastAll(Ray(start, -cameraDir), r, hits, distance + r);
    return Evaluate(hits, distance, tolerance, 0.0f);
}

}  // namespace Game::Character::Collision
