#include "game/controls/Controls.h"

#include "engine/input/VirtualInput.h"

float Controls::GetAxis(std::string_view name) {
    return Engine::VirtualInput::GetAxis(name);
}
