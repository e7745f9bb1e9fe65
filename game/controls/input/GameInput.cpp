/*
 * Sets up a preset's filters and turns a screen point into a world point by walking the hits of a
 * camera ray in sorted order.
 */
#include "game/controls/input/GameInput.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"

namespace Game::Character::Input {

void GameInput::Awake() {
    mouseFilter = InputFilter(10, 0.5f);
    padFilter = InputFilter(10, 0.6f);
    ResetInputArray = true;
}

bool GameInput::FindWaypointPosition(const Engine::Vector2& screenPoint, Engine::Vector3& point) {
    point = Engine::Vec3::Zero;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return false;
    std::vector<Engine::RaycastHit> hits =
        Engine::Physics::RaycastAll(camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}));
    if (hits.empty()) return false;
    // The loop below takes the first hit that fits, so this order is what makes it the nearest.
    std::sort(hits.begin(), hits.end(), Collision::RayHitComparer());
    const Collision::CameraCollision* collision = Collision::CameraCollision::Instance();
    for (const Engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        // Hits of another collision class are passed over; without a CameraCollision, the first
        // hit with a collider is taken.
        if (collision &&
            collision->GetCollisionClass(*hit.collider) != Collision::CollisionClass::Collision)
            continue;
        point = hit.point;
        return true;
    }
    return false;
}

}  // namespace Game::Character::Input
