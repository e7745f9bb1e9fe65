/*
 * Forwards each read straight to VirtualInput and keeps no state; the methods are static, so
 * callers need no instance of the component.
 */
#include "game/controls/Controls.h"

#include "engine/input/VirtualInput.h"

float Controls::GetAxis(std::string_view name) {
    return Engine::VirtualInput::GetAxis(name);
}

bool Controls::GetButton(std::string_view name) {
    return Engine::VirtualInput::GetButton(name);
}

bool Controls::GetButtonDown(std::string_view name) {
    return Engine::VirtualInput::GetButtonDown(name);
}

bool Controls::GetButtonUp(std::string_view name) {
    return Engine::VirtualInput::GetButtonUp(name);
}
