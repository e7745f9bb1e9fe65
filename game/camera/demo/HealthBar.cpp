/*
 * Draws the upright gauge in two layers, the empty frame first and the full part over it, which
 * shrinks downward as health falls.
 */
#include "game/camera/demo/HealthBar.h"

#include "engine/device/Screen.h"
#include "engine/ui/GUI.h"

namespace Game::Character {

Engine::Ref<HealthBar> HealthBar::instance;

void HealthBar::Awake() {
    instance = this;
}

void HealthBar::OnDestroy() {
    // A newer bar may have taken the slot since, and it must keep it.
    if (instance.Get() == this) instance.Reset();
}

Engine::Rect HealthBar::FullRect(float screenWidth, float screenHeight) const {
    // At health 50 lost is 0.5, so top is 100 and trim 2.5: the full part starts 100 pixels down
    // and is 97.5 high.
    const float lost = 1.0f - health / 100.0f;
    const float top = Height * lost;
    // The full texture's rounded end stays inside the empty one's frame.
    const float trim = health > 0.1f ? 5.0f * Engine::Mathf::Clamp01(lost) : 0.0f;
    return {PosX * screenWidth, PosY * screenHeight + top, Width, Height - top - trim};
}

void HealthBar::OnGUI() {
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    Engine::GUI::DrawTexture(Engine::Rect(PosX * w, PosY * h, Width, Height), HealthBarEmpty);
    Engine::GUI::DrawTexture(FullRect(w, h), HealthBarFull);
}

}  // namespace Game::Character
