// The hero's on-foot camera and the game's start mode: it orbits the hero by the swipe input,
// follows the hero with a spring and a dead zone, swings behind the hero when the player leaves
// the view alone, pulls in front of walls through the camera collision, and turns briefly toward
// the auto-aim target when the player starts to aim.
//
// Each physics step: the hero's position into the filter, the collision hand-off, the dead zone
// and the spring. Each frame: the parameter glide. After all frame updates: reset, field of view,
// rotation by the swipe, follow swing, look-at point, pitch return, the view behind the hero
// after an activation, auto reset, placement, auto-aim.
#pragma once

#include "engine/core/SceneObject.h"
#include "game/camera/modes/CameraMode.h"
#include "game/controls/input/InputFilter.h"

namespace Game::Character::Modes {

class ThirdPersonCameraModeBIG : public CameraMode {
public:
    // [Units: seconds] How long the view is left alone after a swipe before it swings back.
    float AutoResetTimeout = 1.0f;
    // [Limits: 0 <= value] Speed of that swing.
    float AutoResetSpeed = 1.0f;
    bool AutoReset = true;
    // The followed point starts at the target on each activation.
    bool LerpFromLastPos = true;
    // Shows the dead zone as a red ring above the followed point.
    bool dbgRing = false;
    // [Limits: 0 <= value] Pull per second toward the auto-aim target.
    float AutoAimSensitivity = 1.0f;
    // [Units: seconds] How long each press of Aim pulls.
    float AutoAimDuration = 0.2f;

    Modes::Type Type() const override { return Modes::Type::ThirdPersonBig; }
    // The base, the followed point and the filter at the target, a look at the target; the store
    // is the ThirdPersonConfigBIG beside it.
    void Init() override;
    // The DefaultConfiguration set, and the view behind the target for a second.
    void OnActivate() override;
    void Reset() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    // [Units: radians] Yaw and elevation of the view direction (negative looking down).
    float RotX() const { return rotX; }
    float RotY() const { return rotY; }
    // [Units: degrees] Downward, as the parameters state it.
    float Pitch() const;
    // [Units: metres per second] Horizontal speed of the followed point in the last frame.
    float TargetVelocity() const { return targetVelocity; }
    const Engine::Vector3& TargetPos() const { return targetPos; }
    // The player turned the view and it is not yet back behind the hero.
    bool HasRotated() const { return hasRotated; }
    float CollisionDistance() const { return collisionDistance; }
    float CurrCollisionTargetDist() const { return currCollisionTargetDist; }
    float TargetDistance() const { return targetDistance; }
    bool AutoAimPerformed() const { return currentAutoAimPerformed; }

private:
    void SetPitch(float degrees);
    // Turns dir toward the view behind the target once the player has left it alone.
    void AutoResetStep(Engine::Vector3& dir, float dt);
    void AutoAim(float dt);
    void UpdateDebugRing(const Engine::Vector2& deadZone);

    bool rotationInput = false;
    // [Units: seconds] Since the last rotation input.
    float rotationInputTimeout = 0.0f;
    bool hasRotated = false;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float targetVelocity = 0.0f;
    // The collision hand-off: the open distance, the anchor fraction and its smoothing.
    float collisionDistance = 0.0f;
    float currCollisionTargetDist = 1.0f;
    float collisionTargetDist = 1.0f;
    float collisionTargetVelocity = 0.0f;
    // The followed point, where it was last frame, and its spring's velocity.
    Engine::Vector3 targetPos{0.0f};
    Engine::Vector3 lastTargetPos{0.0f};
    Engine::Vector3 springVelocity{0.0f};
    Engine::Ref<Engine::SceneObject> debugRing;
    Engine::Vector2 debugRingSize{-1.0f};
    // [Units: seconds] While above 0 the view stays behind the target.
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    Input::PositionFilter targetFilter{10, 1.0f};
    float currentAutoAimDuration = 0.0f;
    bool currentAutoAimPerformed = false;
};

}  // namespace Game::Character::Modes
