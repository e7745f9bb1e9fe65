// The chase camera of the driven vehicle: the on-foot camera's spring, dead zone, collision
// hand-off and swipe rotation, pulled back with speed, and turning by itself behind the
// direction of travel once the player leaves the view alone, at a rate that starts slow and
// grows each frame. The flight camera is its twin.
//
// Each physics step: the target into the filter, the collision hand-off at the distance plus
// the rollback, the marker, the target's velocity, the dead zone and the spring. After all
// frame updates: reset, field of view, swipe rotation, look-at point, the view behind the
// target after an activation, the automatic turn, the rollback and the placement.
#pragma once

#include "engine/core/SceneObject.h"
#include "game/camera/modes/CameraMode.h"
#include "game/controls/input/InputFilter.h"

namespace Game::Character::Modes {

class VehicleCameraMode : public CameraMode {
public:
    // The followed point starts at the target on each activation.
    bool LerpFromLastPos = true;
    // Shows the dead zone as a red ring above the followed point.
    bool dbgRing = false;

    Modes::Type Type() const override { return Modes::Type::ThirdPersonVehicle; }
    void Init() override;
    // The DefaultConfiguration set, and the view behind the target for a second.
    void OnActivate() override;
    void Reset() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    // [Units: radians] Yaw and elevation of the view direction (negative looking down).
    float RotX() const { return rotX; }
    float RotY() const { return rotY; }
    // [Units: metres per second]
    const Engine::Vector3& TargetVelocity() const { return targetVelocity; }
    // [Units: degrees per second] the automatic turn's rate now.
    float AutoRotSpeed() const { return autoRotSpeed; }
    bool AutoCameraVelocityTurn() const { return autoCameraVelocityTurn; }
    // [Units: metres] the extra distance speed adds.
    float RollbackDistance() const { return rollbackDistance; }
    float TargetDistance() const { return targetDistance; }

protected:
    // The followed point's velocity, the filters and the spring: the vehicle's by physics step.
    virtual void FollowStep(float dt);
    // [Units: radians] The elevation the view returns to.
    virtual float ReturnElevation() const;
    // The store the mode reads: the vehicle's CarConfig.
    virtual Config* FindConfig();
    // After the camera is placed.
    virtual void EndDirectionStep() {}
    void CollisionStep(float distance);
    void AutoTurn(float dt);
    void UpdateDebugRing(const Engine::Vector2& deadZone);

    bool rotationInput = false;
    // [Units: seconds] Since the last swipe.
    float rotationInputTimeout = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    Engine::Vector3 targetVelocity{0.0f};
    float collisionDistance = 0.0f;
    float collisionZoomVelocity = 0.0f;
    float rollbackDistance = 0.0f;
    float currCollisionTargetDist = 1.0f;
    float collisionTargetDist = 1.0f;
    float collisionTargetVelocity = 0.0f;
    Engine::Vector3 targetPos{0.0f};
    Engine::Vector3 lastTargetPos{0.0f};
    Engine::Vector3 springVelocity{0.0f};
    Engine::Ref<Engine::SceneObject> debugRing;
    Engine::Vector2 debugRingSize{-1.0f};
    // [Units: seconds] While above 0 the view stays behind the target.
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    Input::PositionFilter targetFilter{10, 1.0f};
    Input::PositionFilter velocityFilter{10, 1.0f};
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0.0f;
};

}  // namespace Game::Character::Modes
