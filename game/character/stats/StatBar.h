// A stat shown as a bar: the slider's fill follows current / max, and a change blinks the bar.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/character/stats/CharacterStatDisplay.h"

namespace Engine {
class Animator;
class Image;
class Slider;
}  // namespace Engine

namespace Game::Character::Stats {

class StatBar : public CharacterStatDisplay {
public:
    bool DoSetColor = false;
    Engine::Color BarColor = Engine::Color::White();
    // [Limits: 0..1] the part of the slider a full stat fills.
    float fillAmountPercent = 1.0f;
    Engine::Ref<Engine::Image> fillImage;
    bool DoBlink = true;
    Engine::Ref<Engine::Animator> BlinkingAnimator;
    Engine::Ref<Engine::Image> blinkingImage;
    // A blink asked for while the bar was hidden, played when it shows again.
    bool delayedBlink = false;
    // [Limits: 0..1] the share shown.
    float dx = 0.0f;

    // The slider on the same object; without one the bar logs and switches itself off.
    Engine::Slider* Slider();

    void Blink(const Engine::Color& color);
    void BlinkRed() { Blink({1.0f, 0.0f, 0.0f, 1.0f}); }
    void BlinkGreen() { Blink({0.0f, 1.0f, 0.0f, 1.0f}); }

    void UpdateDisplayValue() override;
    void OnChanged(float amount) override;
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::Slider> slider;
    bool sliderLooked = false;
};

}  // namespace Game::Character::Stats
