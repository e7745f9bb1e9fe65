/*
 * Looks down on a followed point from a zoomable distance. GameUpdate only turns input into the
 * wanted distance and angleX; PostUpdate then moves the look point, turns the view, eases
 * targetDistance toward distance and places the camera. AngleY is derived from distance on demand,
 * so zoom and pitch can't drift apart. Init has to set the store before OnActivate reads the
 * starting values.
 */
#include "game/camera/modes/RPGCameraMode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/CameraConfigs.h"
#include "game/camera/utils/Interpolation.h"
#include "game/camera/utils/Math.h"
#include "game/controls/input/InputManager.h"

namespace Game::Character::Modes {

using Engine::Vector3;
using Input::InputType;

void RPGCameraMode::Init() {
    CameraMode::Init();
    config = GetComponent<RPGConfig>();
}

Vector3 RPGCameraMode::Goal() const {
    const Engine::Transform* target = Target.Get();
    const Config* store = config.Get();
    // Without a target the goal is the look point itself, so the view holds still.
    if (!target) return cameraTarget;
    return target->Position() + (store ? store->GetVector3("TargetOffset") : Vector3(0.0f));
}

void RPGCameraMode::OnActivate() {
    if (const Config* store = config.Get()) {
        distance = targetDistance = store->GetFloat("Distance");
        angleX = store->GetFloat("DefaultAngleX");
    }
    // The look point jumps to the goal here, so activation doesn't glide in from an old place.
    cameraTarget = Goal();
}

float RPGCameraMode::AngleY() const {
    const Config* store = config.Get();
    if (!store) return 0.0f;
    // Zoomed in the view flattens to "AngleZoomMin"; at the farthest it is "AngleY".
    const float min = store->GetFloat("DistanceMin"), max = store->GetFloat("DistanceMax");
    // With limits 5 and 15, a distance of 10 gives 0.5, halfway between the two angles. Equal
    // limits would divide by zero, so they count as fully zoomed out.
    const float t = max > min ? Engine::Mathf::Clamp01((distance - min) / (max - min)) : 1.0f;
    return Engine::Mathf::Lerp(store->GetFloat("AngleZoomMin"), store->GetFloat("AngleY"), t);
}

void RPGCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    const Config* store = config.Get();
    Input::InputManager* hub = InputManager.Get();
    // disableInput stops zoom and rotation only; PostUpdate keeps following the target.
    if (!store || !hub || disableInput) return;
    if (store->GetBool("EnableZoom")) {
        const float zoom = hub->GetInput(InputType::Zoom, 0.0f);
        // The step grows with the distance: at 10 with a zoom input of 1 and "ZoomSpeed" 1 it is
        // 2, giving 8. std::clamp needs "DistanceMin" to be no greater than "DistanceMax".
        distance = std::clamp(distance - zoom * store->GetFloat("ZoomSpeed") * distance * 0.2f,
                              store->GetFloat("DistanceMin"), store->GetFloat("DistanceMax"));
    }
    if (store->GetBool("EnableRotation")) {
        const Engine::Vector2 turn = hub->GetInput(InputType::Rotate, Engine::Vector2(0.0f));
        // The factor 60 makes the speed degrees per frame at 60 frames a second, while the frame
        // time keeps the turn rate the same at other rates.
        angleX += turn.x * store->GetFloat("RotationSpeed") * 60.0f * Engine::Time::DeltaTime();
    }
}

void RPGCameraMode::PostUpdate() {
    Engine::Camera* camera = ViewCamera.Get();
    const Config* store = config.Get();
    if (!camera || !store) return;
    camera->FieldOfView = store->GetFloat("FOV");

    // The target moves freely inside the dead zone (metres right and ahead of the view); past it
    // the look point follows, softened by the spring (0: at once, towards 1: ever slower).
    const Vector3 goal = Goal();
    Engine::Transform& view = camera->GetTransform();
    const Vector3 right = Utils::Math::VectorXZ(view.Right());
    const Vector3 ahead = Utils::Math::VectorXZ(view.Forward());
    const Vector3 off = goal - cameraTarget;
    const Engine::Vector2 dead = store->GetVector2("DeadZone");
    auto outside = [](float v, float zone) {
        // Only the part beyond the zone counts: with a zone of 1, 1.5 gives 0.5, -1.5 gives -0.5
        // and 0.8 gives 0.
        return v > zone ? v - zone : v < -zone ? v + zone : 0.0f;
    };
    // Height has no dead zone, so vertical movement is followed in full before the spring.
    const Vector3 follow = right * outside(Engine::Vec3::Dot(off, right), dead.x) +
                           ahead * outside(Engine::Vec3::Dot(off, ahead), dead.y) +
                           Engine::Vec3::Up * off.y;
    // A "Spring" of 0.9 covers a tenth of the remaining offset each frame; at 1 the look point
    // stops following.
    cameraTarget += follow * (1.0f - Engine::Mathf::Clamp01(store->GetFloat("Spring")));

    Vector3 dir;
    Utils::Math::ToCartesian(angleX * Engine::Mathf::Deg2Rad, -AngleY() * Engine::Mathf::Deg2Rad,
                             dir);
    SetCameraForward(dir);
    targetDistance = Utils::Interpolation::Lerp(targetDistance, distance, 0.2f);
    float shown = targetDistance;
    if (Collision::CameraCollision* c = collision.Get()) {
        float collisionTarget = 1.0f;
        float collisionDistance = targetDistance;
        c->ProcessCollision(cameraTarget, GetTargetHeadPos(), view.Forward(), targetDistance,
                            collisionTarget, collisionDistance);
        // The collision can only shorten the view. The result stays out of targetDistance, so a
        // wall doesn't disturb the zoom easing.
        shown = std::min(shown, collisionDistance);
    }
    view.SetPosition(cameraTarget - view.Forward() * shown);
}

}  // namespace Game::Character::Modes
