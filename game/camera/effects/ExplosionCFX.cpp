/*
 * Pushes the camera along the line to the blast by a spring offset and adds a random turn that
 * fades with the effect.
 */
#include "game/camera/effects/ExplosionCFX.h"

#include "game/camera/effects/SmoothRandom.h"

namespace Game::Character::Effects {

// The direction is taken once per play, so moving the blast or the camera afterwards does not bend
// the push.
void ExplosionCFX::OnPlay() {
    SpringEffect::OnPlay();
    const Engine::Camera* camera = viewCamera.Get();
    // A blast at the camera itself has no direction: the shake alone remains.
    v0 = camera ? Engine::Vec3::Normalize(position - camera->GetTransform().Position())
                : Engine::Vector3(0.0f);
    diff = Engine::Vector3(0.0f);
}

void ExplosionCFX::OnUpdate() {
    // Stepped before the camera test, so the spring keeps time even without a camera.
    const float b = StepSpring();
    size = FadeWeight(Size);
    Engine::Camera* camera = viewCamera.Get();
    if (!camera) return;
    Engine::Transform& view = camera->GetTransform();
    const Engine::Vector3 shake = SmoothRandom::GetVector3(Speed) * size;
    // The turn added last frame is taken off before the new one goes on, so the shakes do not pile
    // up in a view that keeps its rotation.
    view.SetRotation(Engine::Quat::Euler(view.EulerAngles() - diff + shake));
    diff = shake;
    view.SetPosition(view.Position() + v0 * (Offset() * b));
}

}  // namespace Game::Character::Effects
