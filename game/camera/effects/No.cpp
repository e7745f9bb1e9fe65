/*
 * Yaws the view in its parent's space, taking out last frame's `diff` before adding the new swing.
 */
#include "game/camera/effects/No.h"

namespace Game::Character::Effects {

void No::Turn(Engine::Transform& view, float swing) {
    const Engine::Vector3 e = view.LocalEulerAngles();
    view.SetLocalRotation(Engine::Quat::Euler(e.x, e.y - diff + swing, e.z));
}

}  // namespace Game::Character::Effects
