/*
 * Steps the spring, even with no camera, then adds its weighted offset to the view's height.
 */
#include "game/camera/effects/Stomp.h"

namespace Game::Character::Effects {

void Stomp::OnUpdate() {
    const float b = StepSpring();
    if (Engine::Camera* camera = viewCamera.Get()) {
        Engine::Transform& view = camera->GetTransform();
        view.SetPosition(view.Position() + Engine::Vec3::Up * (Offset() * b));
    }
}

}  // namespace Game::Character::Effects
