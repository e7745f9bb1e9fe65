/*
 * Circles the look point at a fixed pitch by adding a small yaw to the view's current direction
 * each frame. Init binds the camera and its store, OnActivate measures the distance to keep, and
 * PostUpdate turns, applies the optional collision, moves the look point and places the camera.
 * Init has to run first, because OnActivate measures through the camera it binds.
 */
#include "game/camera/modes/DeadCameraMode.h"

#include "engine/core/Time.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/CameraConfigs.h"
#include "game/camera/utils/Interpolation.h"
#include "game/camera/utils/Math.h"

namespace Game::Character::Modes {

using Engine::Vector3;

void DeadCameraMode::Init() {
    CameraMode::Init();
    if (Engine::Camera* camera = ViewCamera.Get()) camera->GetTransform().LookAt(cameraTarget);
    config = GetComponent<DeadConfig>();
}

void DeadCameraMode::OnActivate() {
    if (const Engine::Camera* camera = ViewCamera.Get())
        targetDistance = Engine::Vec3::Distance(cameraTarget, camera->GetTransform().Position());
}

void DeadCameraMode::PostUpdate() {
    Engine::Camera* camera = ViewCamera.Get();
    const Config* store = config.Get();
    if (!camera || !store) return;
    Engine::Transform& view = camera->GetTransform();
    camera->FieldOfView = store->GetFloat("FOV");
    // The yaw is read back from the view, so the circle goes on from wherever the camera looks
    // now. The elevation read with it is replaced below.
    Utils::Math::ToSpherical(view.Forward(), rotX, rotY);
    angle = store->GetFloat("RotationSpeed") * Engine::Time::DeltaTime();
    rotX += angle;
    // Elevation is negative looking down: an "Angle" of 30 gives about -0.524 radians.
    rotY = store->GetFloat("Angle") * -0.017453292f;
    if (store->GetBool("Collision")) {
        if (Collision::CameraCollision* c = collision.Get()) {
            float collisionTarget = 1.0f;
            float collisionDistance = targetDistance;
            c->ProcessCollision(cameraTarget, GetTargetHeadPos(), view.Forward(),
                                store->GetFloat("Distance"), collisionTarget, collisionDistance);
            // Opening out and pulling in have separate rates, and equal distances take the return
            // rate.
            const float k =
                collisionDistance >= targetDistance ? c->GetReturnSpeed() : c->GetClipSpeed();
            targetDistance = Utils::Interpolation::Lerp(targetDistance, collisionDistance, k);
        }
    }
    Vector3 dir;
    Utils::Math::ToCartesian(rotX, rotY, dir);
    SetCameraForward(dir);
    if (const Engine::Transform* target = Target.Get())
        cameraTarget = target->Position() + LookOffset();
    // Placed last, since it backs away from the new look point along the new forward.
    view.SetPosition(cameraTarget - view.Forward() * targetDistance);
}

}  // namespace Game::Character::Modes
