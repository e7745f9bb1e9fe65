#include "game/camera/collision/VolumetricCollision.h"

#include "engine/physics/Physics.h"
#include "game/camera/config/Config.h"

namespace Game::Character::Collision {

using Engine::Vector3;

namespace {
// The skew of the first four rays.
constexpr Vector3 Skews[4] = {
    {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};
}  // namespace

VolumetricCollision::VolumetricCollision(Config& c) : ViewCollision(c) {
    hits.reserve(static_cast<size_t>(maxRays * 4));
    currentHits.resize(maxHitsPerRay);
    // Made with zero direction: a cast along it finds nothing.
    rays.fill(Engine::Ray());
    for (Engine::Ray& ray : rays) ray.direction = Vector3(0.0f);
}

float VolumetricCollision::Process(const Vector3& cameraTarget, const Vector3& cameraDir,
                                   float distance) {
    const Config& c = *config;
    const float n = c.GetFloat("ConeSegments");
    const Engine::Vector2 radius = c.GetVector2("ConeRadius");
    const float tolerance = c.GetFloat("RaycastTolerance");
    const Vector3 back = cameraTarget - cameraDir * distance;
    const Vector3 side = Engine::Vec3::Cross(cameraDir, Engine::Vec3::Up);

    Vector3 delta(0.0f);
    castCount = 0;
    for (int i = 0; i < maxRays && static_cast<float>(i) < n; ++i) {
        const Engine::Quaternion turn =
            Engine::Quat::AngleAxis(static_cast<float>(i) / n * 360.0f, cameraDir);
        const Vector3 start = cameraTarget + turn * (side * radius.x);
        const Vector3 end = back + turn * (side * radius.y);
        delta = end - start;
        Engine::Ray& ray = rays[static_cast<size_t>(i)];
        ray.origin = start;
        ray.direction = i < 4 ? Engine::Vec3::Normalize(delta + Skews[i]) : Vector3(0.0f);
        castCount = i + 1;
    }
    const float length = tolerance + Engine::Vec3::Magnitude(delta);

    // Only the rays built in this call are cast: a ray left from a call with more segments
    // starts where the camera was then.
    hits.clear();
    for (int i = 0; i < castCount; ++i) {
        const int found =
            Engine::Physics::RaycastNonAlloc(rays[static_cast<size_t>(i)], currentHits, length);
        hits.insert(hits.end(), currentHits.begin(), currentHits.begin() + found);
    }
    return Evaluate(hits, distance, tolerance, offset);
}

}  // namespace Game::Character::Collision
