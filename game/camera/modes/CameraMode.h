// Base of every camera mode: one way of placing the camera. It binds the mode to the rig's camera,
// the input hub, the camera collision and its own parameter store, and holds the hooks the rig
// calls: Init, OnActivate
// and Reset on each activation, GameUpdate once per frame, PostUpdate after all frame updates (it
// places the camera), FixedStepUpdate every physics step.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "game/camera/modes/Modes.h"
#include "game/controls/input/InputType.h"

namespace Game::Character {
class Config;
}
namespace Game::Character::Input {
class InputManager;
}
namespace Game::Character::Collision {
class CameraCollision;
}

namespace Game::Character::Modes {

class CameraMode : public Engine::Component {
public:
    // What the mode follows; the rig passes its CameraTarget in.
    Engine::Ref<Engine::Transform> Target;
    // Shows a marker at the look-at point.
    bool ShowTargetDummy = false;
    // Shows the parameter store's "Live GUI" window (debug builds).
    bool EnableLiveGUI = false;
    // The parameter set chosen on activation.
    std::string DefaultConfiguration = "Default";
    Engine::Ref<Collision::CameraCollision> collision;
    Engine::Ref<Game::Character::Input::InputManager> InputManager;
    Engine::Ref<Engine::Camera> ViewCamera;

    virtual Modes::Type Type() const = 0;
    // The rig's camera and input hub, the rig's target when the mode has none, the distance to
    // it, and the camera collision.
    virtual void Init();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void SetCameraTarget(Engine::Transform* target);
    // Switches the store to the named set when it has it and it is not current; whether it did.
    virtual bool SetCameraConfigMode(std::string_view name);
    virtual void Reset() {}
    // The O key toggles the orthographic view; then the marker, the store's live window flag and
    // its transition step, and the store's "Orthographic" when it has one.
    virtual void GameUpdate();
    virtual void FixedStepUpdate() {}
    virtual void PostUpdate() {}

    Config* Configuration() const;

    // Only when the projection differs: orthographic with half the distance to the look-at point
    // as its size, or perspective again, moved back to twice that size from the point.
    void EnableOrthoCamera(bool status);
    bool IsOrthoCamera() const;
    // Switches the camera collision on or off, when there is one.
    void EnableCollision(bool status);
    // The point the camera collision's head offset above the target (1.2 m while the Crouch
    // input holds), or above the look-at point without a target.
    Engine::Vector3 GetTargetHeadPos() const;
    // The distance to the look-at point (or the orthographic size), flattened above 1 as
    // d / (ln d + 1).
    float GetZoomFactor() const;
    // The marker, when there is one: shown while ShowTargetDummy, at the look-at point, scaled by
    // its distance to the camera.
    void UpdateTargetDummy();
    // A magenta sphere "TargetDummy" under the mode; the game never makes one.
    void CreateTargetDummy();

    // The section profiler's lines at the right screen edge.
    void OnGUI() override;

protected:
    // Turns the camera to look along dir; a direction of no length keeps the camera's rotation.
    void SetCameraForward(const Engine::Vector3& dir);
    // [Units: metres] TargetOffset laid out along the camera's horizontal forward (z), its
    // horizontal right (x) and the world's up (y); zero when the store has no "TargetOffset".
    Engine::Vector3 LookOffset() const;
    // Whether the input slot holds true this frame.
    bool InputFlag(Input::InputType type) const;

    Engine::Ref<Config> config;
    // The point the camera looks at.
    Engine::Vector3 cameraTarget{0.0f};
    // [Units: metres] Current distance of the camera from cameraTarget.
    float targetDistance = 0.0f;
    bool disableInput = false;
    Engine::Ref<Engine::SceneObject> targetDummy;
};

}  // namespace Game::Character::Modes
