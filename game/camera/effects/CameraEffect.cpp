/*
 * Runs the clock and fades of one camera effect and leaves the motion to the hooks of the derived
 * kinds. Play resets the clock, then PostUpdate advances it each frame, works out the fade state,
 * handles the end or the loop, and calls OnUpdate. The hooks read the fades through FadeWeight and
 * SpringFactor, so those values must be fresh before OnUpdate runs.
 */
#include "game/camera/effects/CameraEffect.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/rig/CameraManager.h"
#include "game/camera/utils/Interpolation.h"

namespace Game::Character::Effects {

void CameraEffect::Init() {
    playing = false;
    if (const CameraManager* rig = CameraManager::Instance()) viewCamera = rig->ViewCamera;
}

void CameraEffect::Start() {
    // A camera already set means Init has run with a rig present, so there is nothing left to join
    // or look up.
    if (viewCamera) return;
    if (EffectManager* manager = EffectManager::Instance()) manager->Register(this);
    Init();
}

void CameraEffect::Play() {
    timeout = 0.0f;
    playing = true;
    // The clamped values are written back to the fields, so a fade cut by a short Length stays cut
    // if Length grows later. The inner max keeps the upper bound from falling below 0, as
    // std::clamp requires.
    FadeIn = std::clamp(FadeIn, 0.0f, std::max(Length, 0.0f));
    FadeOut = std::clamp(FadeOut, 0.0f, std::max(Length, 0.0f));
    OnPlay();
}

void CameraEffect::Stop() {
    // There is no test for playing, so OnStop also runs on an idle effect and must cope with that.
    playing = false;
    OnStop();
}

void CameraEffect::Delete() {
    if (EffectManager* manager = EffectManager::Instance()) manager->Delete(this);
}

void CameraEffect::PostUpdate() {
    timeout += Engine::Time::DeltaTime();
    // An effect without length counts as finished, which also avoids dividing by 0.
    timeoutNormalized = Length > 0.0f ? Engine::Mathf::Clamp01(timeout / Length) : 1.0f;
    fadeState = FadeState::Full;
    if (FadeIn > 0.0f) {
        if (timeout < FadeIn) {
            fadeInNormalized = timeout / FadeIn;
            fadeState = FadeState::FadeIn;
        } else {
            fadeInNormalized = 1.0f;
        }
    }
    if (FadeOut > 0.0f) {
        // Tested after the fade-in, so the fade-out wins where the two overlap. With Length 1 and
        // FadeOut 0.5, a timeout of 0.75 gives (0.75 - 0.5) / 0.5 = 0.5.
        if (timeout > Length - FadeOut) {
            fadeOutNormalized = (timeout - (Length - FadeOut)) / FadeOut;
            fadeState = FadeState::FadeOut;
        } else {
            fadeOutNormalized = 0.0f;
        }
    }
    if (timeout > Length) {
        if (Loop) {
            // Play sets timeout to 0 and drops the overshoot; the fade values seen by OnUpdate
            // below are still those of the pass that ended.
            Play();
        } else {
            playing = false;
            OnStop();
        }
    }
    OnUpdate();
}

float CameraEffect::FadeWeight(float p) const {
    switch (fadeState) {
        case FadeState::FadeIn:
            return Utils::Interpolation::LerpS3(0.0f, p, 1.0f - fadeInNormalized);
        case FadeState::FadeOut:
            return Utils::Interpolation::LerpS2(p, 0.0f, fadeOutNormalized);
        case FadeState::Full:
            break;
    }
    return p;
}

// Follows the same curves as FadeWeight while fading; only in Full does it differ, returning 1
// whatever x is.
float CameraEffect::SpringFactor(float x) const {
    switch (fadeState) {
        case FadeState::FadeIn:
            return Utils::Interpolation::LerpS3(0.0f, x, 1.0f - fadeInNormalized);
        case FadeState::FadeOut:
            return Utils::Interpolation::LerpS2(x, 0.0f, fadeOutNormalized);
        case FadeState::Full:
            break;
    }
    return 1.0f;
}

}  // namespace Game::Character::Effects
