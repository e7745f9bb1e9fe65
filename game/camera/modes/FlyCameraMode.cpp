/*
 * Follows a moving target like the vehicle mode but derives the return pitch from the direction of
 * travel. FollowStep moves targetPos through the dead zone and spring, GameUpdate turns its
 * movement into a filtered velocity, and ReturnElevation reads that filter.
 */
#include "game/camera/modes/FlyCameraMode.h"

#include "engine/core/Time.h"
#include "game/camera/config/CameraConfigs.h"
#include "game/camera/utils/Math.h"

namespace Game::Character::Modes {

using Engine::Vector2;
using Engine::Vector3;

// Without a FlyConfig the flag stays false, so a later call can still load one.
Config* FlyCameraMode::FindConfig() {
    Config* store = GetComponent<FlyConfig>();
    // Read before anything asks for a value, once.
    if (store && !loaded) {
        store->LoadDefault();
        loaded = true;
    }
    return store;
}

void FlyCameraMode::Init() {
    VehicleCameraMode::Init();
}

void FlyCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    const Config* store = config.Get();
    const Engine::Transform* target = Target.Get();
    // With neither spring nor dead zone there is nothing to soften, so the point sits exactly on
    // the target each frame.
    if (store && target && store->GetFloat("Spring") <= 0.0f &&
        store->GetVector2("DeadZone") == Vector2(0.0f))
        targetPos = target->Position();
    UpdateTargetDummy();
    const float dt = Engine::Time::DeltaTime();
    // A frame of no duration keeps the last velocity instead of dividing by zero.
    if (dt > 0.0f) {
        targetVelocity = (targetPos - lastTargetPos) / dt;
        velocityFilter.AddSample(targetVelocity);
    }
}

void FlyCameraMode::FollowStep(float dt) {
    (void)dt;
    const Config* store = config.Get();
    const Engine::Camera* camera = ViewCamera.Get();
    if (!store || !camera) return;
    const Vector2 dz = store->GetVector2("DeadZone");
    UpdateDebugRing(dz);
    Vector3 goal = targetFilter.GetValue();
    // Inside the dead zone the followed point stays put; past it, goal is rewritten by the call
    // before the spring uses it.
    if (dz != Vector2(0.0f) &&
        !Utils::Math::PastDeadZone(targetPos, goal, dz, camera->GetTransform(), goal))
        return;
    targetPos = Utils::Math::SmoothDamp(targetPos, goal, springVelocity, store->GetFloat("Spring"));
}

float FlyCameraMode::ReturnElevation() const {
    const Vector3 v = velocityFilter.GetValue();
    // Hardly any movement has no usable direction, so the view returns to level.
    if (Engine::Vec3::SqrMagnitude(v) < 1e-8f) return 0.0f;
    // The look direction's downward pitch, in degrees 0 to 360.
    const float pitch = Engine::Quat::EulerAngles(Engine::Quat::LookRotation(v)).x;
    // The sign flips because elevation is negative downward: a 20 degree dive gives -0.349. A 10
    // degree climb reads 350 and gives -6.109, the same direction as 0.175.
    return pitch * -0.017453292f;
}

}  // namespace Game::Character::Modes
