// A two-bone arm solver on an upper-arm bone: after the frame's animation it bends the arm so
// that the hand reaches for the target, blended with the animated pose.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace Game::GlobalComponent {

class RealFixedJoint : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> Forearm;
    Engine::Ref<Engine::Transform> Hand;
    // The point the hand reaches for.
    Engine::Ref<Engine::Transform> Target;
    // Its rotation is neutralised while solving.
    Engine::Ref<Engine::Transform> RooTransform;
    // [Units: degrees] Euler angles the root takes while solving.
    Engine::Vector3 OfsetRotation{90.0f, 0.0f, 0.0f};
    // [Units: degrees] added to the forearm's and to the upper arm's Euler angles afterwards.
    Engine::Vector3 ForearmOfsetRotation{90.0f, 0.0f, 0.0f};
    Engine::Vector3 HandOfsetRotation{90.0f, 0.0f, 0.0f};
    // [Limits: 0..1, clamped] from the animated pose (0) to the solved one (1).
    float Transition = 0.1f;
    // [Units: degrees] twist of the arm about the shoulder-target line.
    float elbowAngle = 0.0f;

    float UpperArmLength() const { return upperArmLength; }
    float ForearmLength() const { return forearmLength; }
    float ArmLength() const { return armLength; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Turns the bone so that its line towards `towards` points at `to` instead, through the two
    // auxiliary nodes.
    void Aim(Engine::Transform& bone, const Engine::Vector3& towards, const Engine::Vector3& to);

    Engine::Ref<Engine::SceneObject> armIK;
    Engine::Ref<Engine::SceneObject> armRotation;
    float upperArmLength = 0.0f;
    float forearmLength = 0.0f;
    float armLength = 0.0f;
};

}  // namespace Game::GlobalComponent
