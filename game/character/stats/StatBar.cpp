/*
 * Draws a stat as a slider fill and blinks an animated image when the stat changes. Awake looks up
 * the fill image, the animator and the image on the animator's object; Blink needs the last two
 * and does nothing without them. A blink asked for while the bar is inactive is remembered in
 * delayedBlink and replayed by OnEnable.
 */
#include "game/character/stats/StatBar.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Game::Character::Stats {

Engine::Slider* StatBar::Slider() {
    if (!sliderLooked) {
        // Set before the search, so a failed lookup is neither repeated nor logged again at later
        // updates.
        sliderLooked = true;
        slider = GetComponent<Engine::Slider>();
        if (!slider) {
            Engine::Debug::LogError("Can't find Slider");
            SetEnabled(false);
        }
    }
    return slider.Get();
}

void StatBar::Awake() {
    if (DoSetColor) {
        Engine::Slider* bar = Slider();
        Engine::RectTransform* fill = bar ? bar->FillRect.Get() : nullptr;
        if (!fill) {
            Engine::Debug::LogError("Can't set the color because fillRect is null");
        } else if (Engine::Image* image = fill->GetSceneObject().GetComponent<Engine::Image>()) {
            fillImage = image;
            image->SetColor(BarColor);
        } else {
            Engine::Debug::LogError("Can't set the color because can't find Image");
        }
    }
    if (!BlinkingAnimator) BlinkingAnimator = GetComponentInChildren<Engine::Animator>(true);
    if (!BlinkingAnimator) Engine::Debug::LogError("Can't find blinkingAnimator");
    if (Engine::Animator* animator = BlinkingAnimator.Get()) {
        blinkingImage = animator->GetSceneObject().GetComponent<Engine::Image>();
        if (!blinkingImage) Engine::Debug::LogError("Can't find blinkingImage");
    }
    CharacterStatDisplay::Awake();
}

void StatBar::OnEnable() {
    if (!delayedBlink) return;
    delayedBlink = false;
    // With DoSetColor the tint asked for is already on the image, so reading it back keeps a
    // delayed red blink red.
    if (Engine::Image* image = blinkingImage.Get()) Blink(image->GetColor());
}

void StatBar::UpdateDisplayValue() {
    // With fillAmountPercent at 0.5, 30 of 120 gives a dx of 0.25 and a slider value of 0.125.
    dx = max != 0.0f ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    if (Engine::Slider* bar = Slider()) bar->SetValue(dx * fillAmountPercent);
}

void StatBar::OnChanged(float) {
    if (DoBlink) Blink(BarColor);
}

void StatBar::Blink(const Engine::Color& color) {
    Engine::Animator* animator = BlinkingAnimator.Get();
    Engine::Image* image = blinkingImage.Get();
    if (!animator || !image) return;
    // Only red, green and blue are taken from the caller; the alpha is put at 0 whatever was
    // passed.
    if (DoSetColor) image->SetColor({color.r, color.g, color.b, 0.0f});
    if (IsActiveAndEnabled())
        animator->SetTrigger("Blink");
    else
        delayedBlink = true;
}

}  // namespace Game::Character::Stats
