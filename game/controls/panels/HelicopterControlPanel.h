// The helicopter's panel: the move stick, the climb stick and the look pad work while it is
// shown, the aim stick rests, the gun's reload indicator fills, and the get-out button shows once
// the get-in is over.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/controls/panels/ControlPanel.h"

namespace Engine {
class Image;
}

class JoyPad;
class Joystick;
class TouchPad;

class HelicopterControlPanel : public ControlPanel {
public:
    // [Units: seconds] the get-in: no getting out before it ends.
    static constexpr float GetInAnimationLength = 5.0f;

    Engine::Ref<JoyPad> AimJoystick;
    Engine::Ref<TouchPad> RotatePad;
    Engine::Ref<Joystick> MoveJoystick;
    // The stick of the climb axis, worked with the move stick.
    Engine::Ref<Joystick> ClimbJoystick;
    // Filled by the rocket launcher as it reloads.
    Engine::Ref<Engine::Image> ReloadIndicator;
    Engine::Ref<Engine::SceneObject> GetOutButton;

    // The panel once it has woken; fails with "HelicopterControlPanel is not initialized" before.
    static HelicopterControlPanel& Instance();

    void OnOpen() override;
    void OnClose() override;
    void Awake() override;

private:
    void ComponentStatus(bool on);

    static Engine::Ref<HelicopterControlPanel> instance;
};
