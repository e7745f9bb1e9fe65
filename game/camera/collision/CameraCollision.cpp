/*
 * Turns a wanted camera distance into an allowed one in two stages: a probe from the head tells
 * how far toward the look point the anchor may go, then the selected algorithm looks back from
 * that anchor. Awake builds the probes on the collision configuration found beside the component,
 * and without one the full distance is reported. The tags, speeds and algorithm name are asked of
 * the configuration on each call, so a mode switch shows in the next one. The near clip plane
 * follows the distance that comes out.
 */
#include "game/camera/collision/CameraCollision.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "game/camera/config/CameraConfigs.h"
#include "game/camera/rig/CameraManager.h"

namespace Game::Character::Collision {

Engine::Ref<CameraCollision> CameraCollision::instance;

void CameraCollision::Awake() {
    instance = this;
    Enabled = true;
    const CameraManager* rig = CameraManager::Instance();
    viewCamera = rig && rig->ViewCamera ? rig->ViewCamera.Get() : GetComponent<Engine::Camera>();
    config = GetComponent<CollisionConfig>();
    if (!config) {
        // The probes stay null from here on, so whatever uses them has to check the configuration
        // first, as ProcessCollision does.
        Engine::Debug::LogError("The camera collision on \"" + GetSceneObject().Name() +
                                "\" has no CollisionConfig beside it; the camera passes through "
                                "everything");
        return;
    }
    targetCollision = std::make_unique<TargetCollision>(*config);
    simpleCollision = std::make_unique<SimpleCollision>(*config);
    volumetricCollision = std::make_unique<VolumetricCollision>(*config);
    sphericalCollision = std::make_unique<SphericalCollision>(*config);
}

void CameraCollision::Start() {
    // Second try for a camera: a rig that had none when this component woke may have one by now.
    if (!viewCamera) {
        const CameraManager* rig = CameraManager::Instance();
        viewCamera = rig ? rig->ViewCamera.Get() : Engine::Camera::Main();
    }
    const CollisionConfig* c = config.Get();
    if (!c) return;
    standartNeapClipPlane = c->GetFloat("NearClipPlane");
    // The remembered value has to match what the camera is given here, because later writes are
    // skipped when the wanted value equals it.
    cameraNearClipPlanes = standartNeapClipPlane;
    if (Engine::Camera* camera = viewCamera.Get()) camera->NearClipPlane = standartNeapClipPlane;
}

void CameraCollision::Update() {
    if (CollisionConfig* c = config.Get()) c->GameUpdate();
}

void CameraCollision::OnDestroy() {
    // An older instance destroyed after a newer one woke must not clear the newer one's
    // registration.
    if (instance.Get() == this) instance.Reset();
}

CollisionConfig* CameraCollision::Configuration() const {
    return config.Get();
}

void CameraCollision::ProcessCollision(const Engine::Vector3& cameraTarget,
                                       const Engine::Vector3& targetHead,
                                       const Engine::Vector3& dir, float distance,
                                       float& collisionTarget, float& collisionDistance) {
    const CollisionConfig* c = config.Get();
    if (!Enabled || !c) {
        collisionTarget = 1.0f;
        collisionDistance = distance;
    } else {
        // This has to come first: the look point itself may lie behind a wall, and a probe started
        // there would measure the wrong side of it.
        collisionTarget = targetCollision->CalculateTarget(targetHead, cameraTarget);
        ViewCollision* algorithm = GetCollisionAlgorithm(c->GetSelection("CollisionAlgorithm"));
        // An option name of another text selects none of the three: the plain ray serves.
        if (!algorithm) algorithm = simpleCollision.get();
        // A blend of head and look point: at 0.25 the anchor lies a quarter of the way from the
        // head, at 1 on the look point, at 0 on the head.
        const Engine::Vector3 anchor =
            cameraTarget * collisionTarget + targetHead * (1.0f - collisionTarget);
        collisionDistance = algorithm->Process(anchor, dir, distance);
    }
    // Runs for the disabled case too, so a plane pulled in earlier goes back out once the full
    // distance is 2 m or more.
    ControllCameraNearClipPlanes(collisionDistance);
}

float CameraCollision::GetClipSpeed() const {
    // Without a configuration the two distance speeds fall back to 1, while the target speeds, the
    // tolerance and the head offset fall back to 0.
    return config ? config->GetFloat("ClipSpeed") : 1.0f;
}
float CameraCollision::GetReturnSpeed() const {
    return config ? config->GetFloat("ReturnSpeed") : 1.0f;
}
float CameraCollision::GetTargetClipSpeed() const {
    return config ? config->GetFloat("TargetClipSpeed") : 0.0f;
}
float CameraCollision::GetReturnTargetSpeed() const {
    return config ? config->GetFloat("ReturnTargetSpeed") : 0.0f;
}
float CameraCollision::GetRaycastTolerance() const {
    return config ? config->GetFloat("RaycastTolerance") : 0.0f;
}
float CameraCollision::GetHeadOffset() const {
    return config ? config->GetFloat("HeadOffset") : 0.0f;
}

CollisionClass CameraCollision::GetCollisionClass(const Engine::Collider& collider) const {
    // With no tags to compare, every collider counts as a blocker, even one that a configuration
    // would let through.
    if (!config) return CollisionClass::Collision;
    return ViewCollision::GetCollisionClass(collider, config->GetString("IgnoreCollisionTag"),
                                            config->GetString("TransparentCollisionTag"));
}

bool CameraCollision::SetCollisionConfig(std::string_view modeName) {
    return config && config->SetCameraMode(modeName);
}

ViewCollision* CameraCollision::GetCollisionAlgorithm(std::string_view name) {
    if (name == "Simple") return simpleCollision.get();
    if (name == "Spherical") return sphericalCollision.get();
    if (name == "Volumetric") return volumetricCollision.get();
    return nullptr;
}

void CameraCollision::ControllCameraNearClipPlanes(float distance) {
    // Exactly 2 m still takes the configured plane; 1.9 m takes 0.07.
    const float wanted = distance >= DistanceToSwitchNearClipPlanes ? standartNeapClipPlane
                                                                    : LowDistanceNearClipPlanes;
    // Exact comparison of floats is enough here, since both sides are copies of the same two
    // stored values and never computed.
    if (wanted == cameraNearClipPlanes) return;
    cameraNearClipPlanes = wanted;
    if (Engine::Camera* camera = viewCamera.Get()) camera->NearClipPlane = wanted;
}

}  // namespace Game::Character::Collision
