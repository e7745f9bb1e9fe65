// The physics settings and queries of the running world: gravity, the layer collision table,
// ray, sphere and capsule casts, overlap tests and closest points.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class Collider;
class Rigidbody;

class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr int32_t DefaultRaycastLayers = ~(1 << 2);
    static constexpr int32_t AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 Gravity();
    static void SetGravity(const Vector3& value);
    // Whether queries that leave it to the global setting report triggers. Off by default.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    // When on, queries first bring moved transforms into the simulation.
    static bool AutoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);
    static void SyncTransforms();

    // The layer collision table, shared by every world of the run.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Every pair of layers collides again.
    static void ResetLayerCollisions();
    // The two colliders pass through each other (or touch again), whatever their layers.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

    // The nearest hit along the ray.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, in no particular order.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray into the caller's list, cleared first; the list keeps its
    // capacity, so a reused list allocates nothing once it is large enough. Returns how many.
    static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& results,
                          float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Fills the caller's array with up to its size of hits; returns how many.
    static int RaycastNonAlloc(
        const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = Infinity,
        int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end,
                         int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A sphere swept along the ray; colliders it overlaps at the start are not reported.
    // hit.distance is how far the sphere's centre travelled.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = Infinity,
                           int32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Vector3& origin, float radius, const Vector3& direction, float maxDistance = Infinity,
        int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into the caller's list, cleared first, as RaycastAll into a list does.
    static int SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& results,
                             float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A capsule between the two cap centres, swept along the direction.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                            int32_t layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the volume.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(
        const Vector3& position, float radius, std::vector<Collider*>& results,
        int32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same, passing by the colliders of `passedBy` (and those riding on it) before they are
    // tested: a probe that reaches into its own body. The others come as they would, in the same
    // order; `passedAtMost` is how many results those passed by could have taken at most.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius,
                                     std::vector<Collider*>& results, const Rigidbody& passedBy,
                                     int& passedAtMost, int32_t layerMask,
                                     QueryTriggerInteraction triggers);
    // The colliders on the mask's layers whose bounding boxes meet the box round `center` (up
    // and down the axes), into the caller's list from its start: every one an overlap test
    // within the box could find, and maybe others, in no set order, without testing their
    // shapes. Those of `passedBy` (if any) are left out. The count, or -1 when there were more
    // than the list holds.
    static int CollidersNearNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                     std::vector<Collider*>& results, const Rigidbody* passedBy,
                                     int32_t layerMask, QueryTriggerInteraction triggers);
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quat::Identity, int32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(
        const Vector3& center, const Vector3& halfExtents, std::vector<Collider*>& results,
        const Quaternion& orientation = Quat::Identity, int32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(
        const Vector3& point0, const Vector3& point1, float radius, int32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapCapsuleNonAlloc(
        const Vector3& point0, const Vector3& point1, float radius, std::vector<Collider*>& results,
        int32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius,
                            int32_t layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quat::Identity,
                         int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                             int32_t layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The point of the collider nearest to the position, as if the collider's object stood at
    // the given pose.
    static Vector3 ClosestPoint(const Vector3& point, const Collider& collider,
                                const Vector3& position, const Quaternion& rotation);
};

}  // namespace Engine
