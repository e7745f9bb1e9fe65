/*
 * Pitches the view in world angles, taking out last frame's `diff` before adding the new swing.
 */
#include "game/camera/effects/Yes.h"

namespace Game::Character::Effects {

void Yes::Turn(Engine::Transform& view, float swing) {
    const Engine::Vector3 e = view.EulerAngles();
    view.SetRotation(Engine::Quat::Euler(e.x - diff + swing, e.y, e.z));
}

}  // namespace Game::Character::Effects
