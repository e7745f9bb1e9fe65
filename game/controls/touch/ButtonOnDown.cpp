/*
 * Passes each pointer-down straight to OnDownEvents, ignoring the event's data.
 */
#include "game/controls/touch/ButtonOnDown.h"

void ButtonOnDown::OnPointerDown(Engine::PointerEventData&) {
    OnDownEvents.Invoke();
}
