/*
 * Works directly on the engine's cursor state and keeps no copy, so IsLocked also reflects changes
 * made elsewhere. Lock and Unlock set mode and visibility together.
 */
#include "game/camera/utils/CursorLocking.h"

#include "engine/input/Cursor.h"

namespace Game::Character::Utils {

bool CursorLocking::IsLocked() {
    return Engine::Cursor::LockState() == Engine::CursorLockMode::Locked;
}

void CursorLocking::Lock() {
    Engine::Cursor::SetLockState(Engine::CursorLockMode::Locked);
    Engine::Cursor::SetVisible(false);
}

void CursorLocking::Unlock() {
    Engine::Cursor::SetLockState(Engine::CursorLockMode::None);
    Engine::Cursor::SetVisible(true);
}

}  // namespace Game::Character::Utils
