/*
 * Casts a ray from the head toward the look point and turns the nearest real blocker into the
 * fraction of the way that stays open. Hits go from a fixed buffer into a list that is sorted by
 * distance, so the first blocker met decides.
 */
#include "game/camera/collision/TargetCollision.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "game/camera/config/Config.h"

namespace Game::Character::Collision {

TargetCollision::TargetCollision(Config& c) : config(&c) {
    hits.reserve(maxHits);
    // Needs its full size up front, as the query fills existing elements; only the first found
    // ones are valid afterwards.
    currentHits.resize(maxHits);
}

float TargetCollision::CalculateTarget(const Engine::Vector3& targetHead,
                                       const Engine::Vector3& cameraTarget) {
    const Config& c = *config;
    const float r = c.GetFloat(Targetsphereradius);
    const std::string& ignoreTag = c.GetString(Ignorecollisiontag);
    const std::string& transparentTag = c.GetString(Transparentcollisiontag);
    const Engine::Vector3 way = cameraTarget - targetHead;
    const float length = Engine::Vec3::Magnitude(way);

    // Reaching r past the look point lets a wall close behind it count: with a way of 2 and r 0.3,
    // a hit at 2.1 gives 0.9.
    const int found =
        Engine::Physics::RaycastNonAlloc(Engine::Ray(targetHead, way), currentHits, r + length);
    hits.assign(currentHits.begin(), currentHits.begin() + found);
    std::sort(hits.begin(), hits.end(), RayHitComparer{});
    for (const Engine::RaycastHit& hit : hits) {
        if (!hit.collider ||
            ViewCollision::GetCollisionClass(*hit.collider, ignoreTag, transparentTag) !=
                CollisionClass::Collision)
            continue;
        // No way to measure a fraction of: nothing to pull the anchor along.
        if (length <= 0.0f) return 1.0f;
        // With a way of 2 and r 0.3, a hit at 1.3 gives 0.5. A hit nearer than r would come out
        // negative and is held at 0, which puts the anchor on the head.
        return std::clamp((hit.distance - r) / length, 0.0f, 1.0f);
    }
    return 1.0f;
}

}  // namespace Game::Character::Collision
