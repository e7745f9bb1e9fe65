/*
 * Records the camera's place in OnPlay, then each frame sets position and swing from it, fading
 * both. Subclasses supply only the axis through Turn.
 */
#include "game/camera/effects/NodEffect.h"

#include <cmath>

#include "game/camera/utils/Interpolation.h"

namespace Game::Character::Effects {

using Utils::Interpolation;

void NodEffect::OnPlay() {
    diff = 0.0f;
    if (const Engine::Camera* camera = viewCamera.Get())
        origPos = camera->GetTransform().Position();
}

void NodEffect::OnUpdate() {
    Engine::Camera* camera = viewCamera.Get();
    if (!camera) return;
    Engine::Transform& view = camera->GetTransform();
    if (fadeState == FadeState::FadeOut) {
        size = Interpolation::LerpS2(Angle, 0.0f, fadeOutNormalized);
        // The target is read afresh each frame, so the glide ends where the view would be without
        // the effect.
        currPos = Interpolation::LerpS2(origPos, view.Position(), fadeOutNormalized);
    } else {
        size = FadeWeight(Angle);
        currPos = origPos;
    }
    const float a = std::sin(timeout * Speed) * size;
    view.SetPosition(currPos);
    Turn(view, a);
    // Stored only after Turn, which still needs the previous swing to take it out.
    diff = a;
}

}  // namespace Game::Character::Effects
