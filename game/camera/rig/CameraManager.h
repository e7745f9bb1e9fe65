// The single camera rig of the game scene: it owns the scene camera, keeps one camera mode per
// kind, lets exactly one of them place the camera, blends from the old view to the new one on
// every switch, and drives each frame's order: the input hub, then the active mode's frame step;
// after all frame updates the mode places the camera, a running blend pulls the pose and the
// playing camera effects are laid on top.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "game/camera/modes/CameraMode.h"
#include "game/camera/modes/Modes.h"
#include "game/camera/rig/CameraTransform.h"

struct ImGuiStyle;

class CameraManager : public Engine::Component {
public:
    using CameraMode = Game::Character::Modes::CameraMode;
    using ModeType = Game::Character::Modes::Type;
    using OnTransitionFinished = Engine::Callback<>;

    // The camera the rig moves; set in the scene or found when the rig wakes.
    Engine::Ref<Engine::Camera> ViewCamera;
    // [Units: seconds] Smoothing time and length of a normal blend.
    float NormalTransitionSpeed = 0.5f;
    float NormalTransitionTimeMax = 1.0f;
    // [Units: seconds] The same of a fast blend (rope flight).
    float FastTransitionSpeed = 0.2f;
    float FastTransitionTimeMax = 0.5f;
    // The blend under way is the fast one.
    bool FastTranslation = false;
    // The look of the immediate-mode debug panels; the default look when unset.
    std::shared_ptr<const ImGuiStyle> GuiSkin;
    // The start mode: switched to when the rig wakes and by ResetCameraMode.
    Engine::Ref<CameraMode> ActivateModeOnStart;
    // What the modes follow.
    Engine::Ref<Engine::Transform> CameraTarget;
    // The active mode, or none.
    Engine::Ref<CameraMode> currMode;

    // [Units: metres] The box IsInCameraFrustrum tests around a point.
    static const Engine::Vector3 PointBounds;

    // The registered rig; when none is registered, the first one in the scene is registered.
    // Null when the scene has none.
    static CameraManager* Instance();

    float TransitionSpeed() const {
        return FastTranslation ? FastTransitionSpeed : NormalTransitionSpeed;
    }
    float TransitionTimeMax() const {
        return FastTranslation ? FastTransitionTimeMax : NormalTransitionTimeMax;
    }

    // Adds the mode under its kind and deactivates its object; a second mode of a kind throws
    // std::invalid_argument.
    void RegisterMode(CameraMode& mode);
    // Leaves the active mode (snapshotting the camera for a blend) and enters the given one, which
    // need not be registered; the active mode already changes nothing, not even the fast flag.
    // Returns the active mode after the call.
    CameraMode* SetMode(CameraMode* mode, bool fastTranslation = false);
    CameraMode* SetMode(ModeType type, bool fastTranslation = false);
    // The registered mode; throws std::out_of_range "Camera Manager not contains moode for '<kind>'
    // mode type." on a miss.
    CameraMode& GetCameraModeByType(ModeType type) const;
    void ResetCameraMode();
    // Shows or hides the camera's object.
    void SetCameraStatus(bool status);
    // The registered mode's DefaultConfiguration; a kind without a mode throws std::out_of_range.
    void SetDefaultConfiguration(ModeType type, std::string configuration);
    void SetCameraTarget(Engine::Transform* target);
    CameraMode* GetCurrentCameraMode() const { return currMode.Get(); }
    void RegisterTransitionCallback(const OnTransitionFinished& callback);
    void UnregisterTransitionCallback(const OnTransitionFinished& callback);
    void Initialize() {}
    // Whether the PointBounds box around the point is inside the camera's view or crosses it.
    bool IsInCameraFrustrum(const Engine::Vector3& point) const;
    bool InTransition() const { return transition; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    static Engine::Ref<CameraManager> instance;

    std::array<Engine::Ref<CameraMode>, Game::Character::Modes::TypeCount> cameraModes;
    bool transition = false;
    Game::Character::Modes::CameraTransform oldModeTransform;
    Engine::Event<> finishedCallbak;
};
