/*
 * Moves a hero that enters the trigger to ground found by a random walk. Each try takes a
 * horizontal step and casts a ray down. Terrain ends the walk at once, and other surfaces are
 * remembered as a fallback.
 */
#include "game/character/body/DontGoTrowBuilding.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {
// The terrain, as the project's layer table numbers it.
constexpr int TerrainLayer = 8;
}  // namespace

void DontGoTrowBuilding::OnTriggerEnter(Engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    Engine::Transform& hero = other.GetTransform();
    Engine::Vector3 point = hero.Position();
    bool found = false;
    Engine::Vector3 landing{0.0f};
    for (int i = 0; i < MaxTries; ++i) {
        const float distance = static_cast<float>(Engine::Random::Range(5, 10));
        const float angle = Engine::Random::Range(0.0f, 2.0f * Engine::Mathf::PI);
        // Steps add up instead of starting again from the entry point, so the walk can leave a
        // volume wider than a single step.
        point += Engine::Vector3(std::cos(angle), 0.0f, std::sin(angle)) * distance;
        Engine::RaycastHit hit;
        // A step whose ray meets nothing is no landing; the walk goes on from it.
        if (!Engine::Physics::Raycast(point + Engine::Vec3::Up * 10.0f, Engine::Vec3::Down, hit,
                                      Engine::Physics::Infinity, Engine::Physics::AllLayers,
                                      Engine::QueryTriggerInteraction::Ignore) ||
            !hit.collider)
            continue;
        // Overwritten by each hit: if no try meets terrain, the hero goes to the last surface
        // found.
        landing = hit.point;
        found = true;
        if (hit.collider->GetSceneObject().Layer() == TerrainLayer) break;
    }
    // The hero stays put only when no ray hit anything. The one unit upwards keeps its origin off
    // the surface.
    if (found) hero.SetPosition(landing + Engine::Vec3::Up);
}
