/*
 * Reads and changes the pointer state held by the current InputSystem; a setter stores its value
 * first, then ApplyCursor() acts on it. Without a system, setters do nothing and getters answer
 * None and visible.
 */
#include "engine/input/Cursor.h"

#include "engine/input/InputSystem.h"

namespace Engine {

CursorLockMode Cursor::LockState() {
    InputSystem* s = InputSystem::Current();
    return s ? s->lockMode : CursorLockMode::None;
}
void Cursor::SetLockState(CursorLockMode mode) {
    InputSystem* s = InputSystem::Current();
    if (!s) return;
    s->lockMode = mode;
    s->ApplyCursor();
}
bool Cursor::Visible() {
    InputSystem* s = InputSystem::Current();
    return !s || s->cursorVisible;
}
void Cursor::SetVisible(bool visible) {
    InputSystem* s = InputSystem::Current();
    if (!s) return;
    s->cursorVisible = visible;
    s->ApplyCursor();
}

}  // namespace Engine
