// The panel of two-wheelers: its sticks, the pedals' axis writer, and the get-out button shown
// once the rider sits.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/controls/panels/ControlPanel.h"

class ControlButtonManager;
class Joystick;

class BikeControlPanel : public ControlPanel {
public:
    std::vector<Engine::Ref<Joystick>> Joysticks;
    Engine::Ref<ControlButtonManager> ButtonManager;
    Engine::Ref<Engine::SceneObject> GetOutButton;
    // [Limits: 0 <= value] [Units: seconds] The get-in animation's length.
    float GetInAnimationLength = 1.0f;

    void OnOpen() override;
    void OnClose() override;

private:
    void SetWidgets(bool on);
};
