/*
 * Forwards presses and releases to VirtualInput under Name, which is read at each call.
 */
#include "engine/input/ButtonHandler.h"

#include "engine/input/VirtualInput.h"

namespace Engine {

void ButtonHandler::SetDownState() {
    VirtualInput::SetButtonDown(Name);
}
void ButtonHandler::SetUpState() {
    VirtualInput::SetButtonUp(Name);
}

}  // namespace Engine
