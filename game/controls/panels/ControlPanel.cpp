/*
 * Looks up the panel's animator once and runs at most one delayed show, whose handle ShowLater,
 * HideNow and ShowAfter share.
 */
#include "game/controls/panels/ControlPanel.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"

Engine::Animator* ControlPanel::GetPanelAnimator() {
    // The flag, not the reference, marks the search as done, so a panel without an animator is
    // searched only once.
    if (!animatorLooked) {
        panelAnimator = GetComponent<Engine::Animator>();
        animatorLooked = true;
    }
    return panelAnimator.Get();
}

void ControlPanel::ShowLater(Engine::SceneObject* object, float seconds) {
    if (!object) return;
    HideNow(object);
    // On an inactive panel no routine is started, and the object stays hidden.
    if (!GetSceneObject().ActiveInHierarchy()) return;
    showing = StartRoutine(ShowAfter(object, seconds));
}

void ControlPanel::HideNow(Engine::SceneObject* object) {
    // One handle serves the whole panel, so this cancels a show pending for any object, even when
    // the one passed is null.
    if (showing) StopRoutine(showing);
    showing = {};
    if (object) object->SetActive(false);
}

Engine::Routine ControlPanel::ShowAfter(Engine::Ref<Engine::SceneObject> object, float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    // The wait is over, so the handle is dropped and a later HideNow has no finished routine to
    // stop.
    showing = {};
    if (Engine::SceneObject* o = object.Get()) o->SetActive(true);
}
