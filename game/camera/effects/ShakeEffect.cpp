/*
 * Lays a faded random turn on the view each frame as Euler angles, remembering it in `diff` so
 * that the turns replace each other instead of adding up.
 */
#include "game/camera/effects/ShakeEffect.h"

#include "game/camera/effects/SmoothRandom.h"

namespace Game::Character::Effects {

void ShakeEffect::OnPlay() {
    diff = Engine::Vector3(0.0f);
}

void ShakeEffect::OnUpdate() {
    Engine::Camera* camera = viewCamera.Get();
    if (!camera) return;
    size = FadeWeight(Size);
    const Engine::Vector3 shake = SmoothRandom::GetVector3(Speed) * size;
    Engine::Transform& view = camera->GetTransform();
    view.SetRotation(Engine::Quat::Euler(view.EulerAngles() - diff + shake));
    diff = shake;
}

}  // namespace Game::Character::Effects
