/*
 * Measures the free distance with one ray and leaves the choice of the blocking hit to the shared
 * evaluation.
 */
#include "game/camera/collision/SimpleCollision.h"

#include "engine/physics/Physics.h"
#include "game/camera/config/Config.h"

namespace Game::Character::Collision {

SimpleCollision::SimpleCollision(Config& c) : ViewCollision(c) {
    hits.reserve(32);
}

float SimpleCollision::Process(const Engine::Vector3& cameraTarget,
                               const Engine::Vector3& cameraDir, float distance) {
    const float tolerance = config->GetFloat("RaycastTolerance");
    // The extra length catches a wall just behind the camera: with distance 5 and tolerance 0.2,
    // one at 5.1 still brings the camera to 4.9.
    Engine::Physics::RaycastAll(Engine::Ray(cameraTarget, -cameraDir), hits, distance + tolerance);
    return Evaluate(hits, distance, tolerance, 0.0f);
}

}  // namespace Game::Character::Collision
