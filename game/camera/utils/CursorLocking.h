// Whether the mouse pointer is locked to the window: the game preset reads the mouse as look
// input only then.
#pragma once

namespace Game::Character::Utils {

class CursorLocking {
public:
    static bool IsLocked();
    // Locks and hides the pointer.
    static void Lock();
    // Frees and shows it.
    static void Unlock();
};

}  // namespace Game::Character::Utils
