// The walking mech's panel: the hero's three widgets, the gun's reload indicator, the get-out
// button once seated, and the side-turn buttons that only the big mech shows.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/controls/panels/ControlPanel.h"
#include "game/controls/panels/HeroWidgetsPanel.h"

namespace Engine {
class Image;
}

class MechControlPanel : public HeroWidgetsPanel<ControlPanel> {
public:
    Engine::Ref<Engine::Image> ReloadIndicator;
    Engine::Ref<Engine::SceneObject> GetOutButton;
    Engine::Ref<Engine::SceneObject> RotateRight;
    Engine::Ref<Engine::SceneObject> RotateLeft;
    bool isBigFoot = false;
    // [Limits: 0 <= value] [Units: seconds] The get-in animation's length.
    float GetInAnimationLength = 1.0f;

    // The panel once it has woken; fails with "MechControlPanel is not initialized" before.
    static MechControlPanel& Instance();

    // Shows the rotate-left and rotate-right buttons.
    void EnableToSideRotationButtons();

    void OnOpen() override;
    void OnClose() override;
    void Awake() override;

private:
    static Engine::Ref<MechControlPanel> instance;
};
