// The shared yes/no dialog as the scenes show it: a dimmed screen, a card with an optional
// header, the message, and the two answers. While it is up, what it covers takes no touches,
// and the keys and the gamepad work its answers.
#pragma once

#include "engine/core/Transform.h"

namespace Engine {
class CanvasGroup;
}
class UniversalYesNoPanel;

namespace Content::UI {

// The dialog under the canvas, hidden; `covered` is made unresponsive while it shows.
UniversalYesNoPanel* BuildYesNoPanel(Engine::Transform& canvas, Engine::CanvasGroup& covered);

}  // namespace Content::UI
