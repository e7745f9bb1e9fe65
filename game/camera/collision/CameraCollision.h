// Keeps the view out of walls, cars and other geometry: each step the active camera mode asks how
// far back the camera may stand and how far from the target's head toward the look point the
// view may be anchored. Triggers and marked or tagged objects are passed through, see-through
// ones faded. The algorithm (a ray, a sphere, a cone of rays) is chosen by the collision
// configuration; the near clip plane comes in when the camera comes close.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/SimpleCollision.h"
#include "game/camera/collision/SphericalCollision.h"
#include "game/camera/collision/TargetCollision.h"
#include "game/camera/collision/VolumetricCollision.h"

namespace Engine {
class Collider;
}

namespace Game::Character {
class CollisionConfig;
}

namespace Game::Character::Collision {

class CameraCollision : public Engine::Component {
public:
    // [Units: metres] Closer than this the near clip plane comes in to LowDistanceNearClipPlanes.
    static constexpr float DistanceToSwitchNearClipPlanes = 2.0f;
    static constexpr float LowDistanceNearClipPlanes = 0.07f;

    bool Enabled = false;

    // Set when it wakes; null before.
    static CameraCollision* Instance() { return instance.Get(); }

    // collisionTarget [0..1]: how far from the head toward the look point the view may be
    // anchored (1: all the way); collisionDistance: how far back from that anchor, against dir,
    // the camera may stand. Disabled (or without its configuration) it gives 1 and the full
    // distance. Either way the near clip plane follows the distance.
    void ProcessCollision(const Engine::Vector3& cameraTarget, const Engine::Vector3& targetHead,
                          const Engine::Vector3& dir, float distance, float& collisionTarget,
                          float& collisionDistance);

    // The glided values of the collision configuration: the modes smooth the reported distance
    // with the speeds and place the head HeadOffset above the target.
    float GetClipSpeed() const;
    float GetReturnSpeed() const;
    float GetTargetClipSpeed() const;
    float GetReturnTargetSpeed() const;
    float GetRaycastTolerance() const;
    float GetHeadOffset() const;

    // Under the tags of the current collision configuration mode.
    CollisionClass GetCollisionClass(const Engine::Collider& collider) const;
    void Enable(bool status) { Enabled = status; }
    // Switches the collision configuration mode; false when it is unknown or current.
    bool SetCollisionConfig(std::string_view modeName);
    // "Simple", "Spherical" or "Volumetric"; null for any other name.
    ViewCollision* GetCollisionAlgorithm(std::string_view name);
    // The configured near clip distance from 2 m on, 0.07 m closer; written only on a change.
    void ControllCameraNearClipPlanes(float distance);

    CollisionConfig* Configuration() const;

    void Awake() override;
    void Start() override;
    // The collision configuration's transition step: no camera mode steps it.
    void Update() override;
    void OnDestroy() override;

private:
    static Engine::Ref<CameraCollision> instance;

    Engine::Ref<Engine::Camera> viewCamera;
    Engine::Ref<CollisionConfig> config;
    std::unique_ptr<TargetCollision> targetCollision;
    std::unique_ptr<SimpleCollision> simpleCollision;
    std::unique_ptr<VolumetricCollision> volumetricCollision;
    std::unique_ptr<SphericalCollision> sphericalCollision;
    // [Units: metres]
    float standartNeapClipPlane = 0.01f;
    float cameraNearClipPlanes = 0.01f;
};

}  // namespace Game::Character::Collision
