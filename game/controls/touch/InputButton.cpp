/*
 * Polls the named button each frame; the Button component is looked up once, on the first press,
 * even if none is found.
 */
#include "game/controls/touch/InputButton.h"

#include "engine/ui/Button.h"
#include "game/controls/panels/Controls.h"

void InputButton::Update() {
    if (!Controls::GetButtonDown(InputButtonName)) return;
    if (!looked) {
        button = GetComponent<Engine::Button>();
        looked = true;
    }
    if (Engine::Button* b = button.Get()) b->OnClick.Invoke();
}
