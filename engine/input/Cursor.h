// The mouse pointer: locked to the window (the mouse axes then read raw movement) and shown
// or hidden.
#pragma once

namespace Engine {

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
public:
    static CursorLockMode LockState();
    // Locked hides the pointer and keeps it in the window; the mouse axes then read its raw
    // movement.
    static void SetLockState(CursorLockMode mode);
    static bool Visible();
    static void SetVisible(bool visible);
};

}  // namespace Engine
