/*
 * Turns the raw hits of a cast into one camera distance. Evaluate sorts the caller's list in
 * place, has GetCollisionClass judge each collider and lets the nearest blocker set the distance,
 * while see-through objects go on to UpdateTransparency. Tags and the lower limit are read anew at
 * each call.
 */
#include "game/camera/collision/ViewCollision.h"

#include <algorithm>
#include <limits>

#include "engine/physics/Collider.h"
#include "game/camera/collision/IgnoreCollision.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/camera/collision/TransparentCollision.h"
#include "game/camera/config/Config.h"

namespace Game::Character::Collision {

ViewCollision::ViewCollision(Config& c) : config(&c) {}

CollisionClass ViewCollision::GetCollisionClass(const Engine::Collider& collider,
                                                std::string_view ignoreTag,
                                                std::string_view transparentTag) {
    if (collider.IsTrigger()) return CollisionClass::Trigger;
    const Engine::SceneObject& o = collider.GetSceneObject();
    // A marker that does not work for the current camera decides nothing: the tag and transparency
    // tests below still run.
    if (const auto* marker = o.GetComponent<IgnoreCollision>())
        if (marker->IsWorkingForCurrentCamera()) return CollisionClass::Ignore;
    if (o.CompareTag(ignoreTag)) return CollisionClass::Ignore;
    if (o.GetComponent<TransparentCollision>() || o.CompareTag(transparentTag))
        return CollisionClass::IgnoreTransparent;
    return CollisionClass::Collision;
}

void ViewCollision::UpdateTransparency(const Engine::Collider& collider) {
    if (TransparencyManager* fading = TransparencyManager::Instance())
        fading->UpdateObject(collider.GetSceneObject());
}

float ViewCollision::Evaluate(std::vector<Engine::RaycastHit>& hits, float distance,
                              float tolerance, float extraOffset) const {
    const Config& c = *config;
    const std::string& ignoreTag = c.GetString("IgnoreCollisionTag");
    const std::string& transparentTag = c.GetString("TransparentCollisionTag");
    std::sort(hits.begin(), hits.end(), RayHitComparer{});
    float nearest = std::numeric_limits<float>::infinity();
    float result = distance;
    for (const Engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        switch (GetCollisionClass(*hit.collider, ignoreTag, transparentTag)) {
            case CollisionClass::Collision:
                // The list is sorted, so only the first blocker passes this test; the loop goes on
                // for the transparent objects.
                if (hit.distance < nearest) {
                    nearest = hit.distance;
                    // With a hit at 3, tolerance 0.5 and offset -0.5 the camera may stand at 2.
                    result = hit.distance - tolerance + extraOffset;
                }
                break;
            case CollisionClass::IgnoreTransparent:
                UpdateTransparency(*hit.collider);
                break;
            default:
                break;
        }
    }
    const float lo = c.GetFloat("MinDistance");
    // The lower limit is tested first and wins: distance 0.3 with "MinDistance" 0.5 gives 0.5.
    return result < lo ? lo : result > distance ? distance : result;
}

}  // namespace Game::Character::Collision
