#include "game/character/movement/ObstacleHelper.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Game::Character::CharacterController {

namespace {
using Engine::Physics;
using Engine::RaycastHit;
using Engine::Vector3;
namespace Vec3 = Engine::Vec3;

// The probes run on the game thread only; one buffer serves them all, so a probe allocates
// nothing.
std::vector<RaycastHit>& Hits() {
    static std::vector<RaycastHit> hits(32);
    return hits;
}

// The nearest solid hit of the ray that passes the test; null when none does.
template <typename Test>
const RaycastHit* Nearest(const Vector3& from, const Vector3& dir, float length, int32_t mask,
                          Test&& test) {
    std::vector<RaycastHit>& hits = Hits();
    const int n = Physics::RaycastNonAlloc(Engine::Ray(from, dir), hits, length, mask);
    std::sort(hits.begin(), hits.begin() + n, ObstacleHelper::RayHitComparer{});
    for (int i = 0; i < n; ++i)
        if (hits[i].collider && !hits[i].collider->IsTrigger() && test(hits[i])) return &hits[i];
    return nullptr;
}
}  // namespace

Obstacle ObstacleHelper::FindObstacle(const Vector3& pos, const Vector3& dir, float maxDistance,
                                      float maxHeight, Engine::LayerMask layerMask) {
    const RaycastHit* face =
        Nearest(pos + Vec3::Up * 0.5f, dir, maxDistance, layerMask,
                [](const RaycastHit& h) { return Vec3::Dot(h.normal, Vec3::Up) < 0.2f; });
    if (!face) return {};
    const Vector3 facePoint = face->point;
    const Vector3 faceNormal = face->normal;
    const float faceDistance = face->distance;
    const RaycastHit* top =
        Nearest(facePoint + dir * 0.25f + Vec3::Up * maxHeight, Vec3::Down, maxHeight,
                Physics::DefaultRaycastLayers, [](const RaycastHit&) { return true; });
    if (!top) return {};
    Obstacle o;
    o.WallPoint = top->point;
    o.Height = top->distance;
    o.Type = GetType(pos, o.WallPoint);
    o.WallNormal = faceNormal;
    o.Distance = faceDistance;
    return o;
}

ObstacleType ObstacleHelper::GetType(const Vector3& ground, const Vector3& wall) {
    // From a hair above the top, so the top itself is not taken for a ceiling.
    constexpr float Lift = 0.01f;
    if (Physics::Raycast(wall + Vec3::Up * Lift, Vec3::Up, HeightCharacter - Lift)) {
        return ObstacleType::None;
    }
    const float h = wall.y - ground.y;
    if (h < HeightObstacleLow) return ObstacleType::ObstacleLow;
    if (h < HeightObstacleMid) return ObstacleType::ObstacleMedium;
    if (h < HeightObstacleHigh) return ObstacleType::ObstacleHigh;
    return ObstacleType::None;
}

}  // namespace Game::Character::CharacterController
