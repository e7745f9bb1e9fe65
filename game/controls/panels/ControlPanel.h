// One on-screen control panel, tagged with the kind of control it serves; the panel manager tells
// it when it opens and closes, so that only the shown panel's widgets own their axes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/controls/panels/ControlsType.h"

namespace Engine {
class Animator;
}

class ControlPanel : public Engine::Component {
public:
    ::ControlsType ControlsType = ::ControlsType::None;

    virtual void OnOpen() {}
    virtual void OnClose() {}

    ::ControlsType GetPanelType() const { return ControlsType; }
    // The animator on the panel's own object, found on first use.
    Engine::Animator* GetPanelAnimator();

protected:
    // Shows the object after the seconds (the get-in animation: no getting out before being
    // seated); hiding it stops a pending show.
    void ShowLater(Engine::SceneObject* object, float seconds);
    void HideNow(Engine::SceneObject* object);

private:
    Engine::Routine ShowAfter(Engine::Ref<Engine::SceneObject> object, float seconds);

    Engine::Ref<Engine::Animator> panelAnimator;
    bool animatorLooked = false;
    Engine::RoutineHandle showing;
};
