// Base of the three ways of measuring how far back the camera may stand: the classification of
// what a cast meets and the evaluation of its hits, which all three share.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {
class Collider;
}

namespace Game::Character {
class Config;
}

namespace Game::Character::Collision {

// What a collider is to the camera.
enum class CollisionClass : int {
    // Stops the camera.
    Collision = 0,
    // A trigger volume: neither stops nor fades.
    Trigger = 1,
    // Marked or tagged to be passed through.
    Ignore = 2,
    // Faded while in the way instead of stopping the camera.
    IgnoreTransparent = 3,
};

// Orders hits nearest first.
struct RayHitComparer {
    bool operator()(const Engine::RaycastHit& a, const Engine::RaycastHit& b) const {
        return a.distance < b.distance;
    }
};

class ViewCollision {
public:
    explicit ViewCollision(Config& config);
    virtual ~ViewCollision() = default;

    // [Units: metres] How far back from the anchor, against dir, the camera may stand, at most
    // `distance` and at least the configuration's "MinDistance".
    virtual float Process(const Engine::Vector3& cameraTarget, const Engine::Vector3& cameraDir,
                          float distance) = 0;

    // First match wins: a trigger; an IgnoreCollision marker that works for the active camera
    // mode; the ignore tag; a TransparentCollision marker or the transparent tag; else it blocks.
    static CollisionClass GetCollisionClass(const Engine::Collider& collider,
                                            std::string_view ignoreTag,
                                            std::string_view transparentTag);
    // Asks the occluder fading to keep the collider's object faded this frame.
    static void UpdateTransparency(const Engine::Collider& collider);

protected:
    // Sorts the hits nearest first; the nearest blocker gives its distance − tolerance + offset,
    // no blocker the full distance; every transparent object met is faded, also behind the
    // first blocker. The result is clamped to ["MinDistance", distance].
    float Evaluate(std::vector<Engine::RaycastHit>& hits, float distance, float tolerance,
                   float extraOffset) const;

    Engine::Ref<Config> config;
};

}  // namespace Game::Character::Collision
