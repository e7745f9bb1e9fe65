/*
 * Shows a warning panel and swings its image's alpha between MaxAlpha and MinAlpha while it is up.
 * Activate and Deactivate only switch the panel and the flag; Update runs the fades, and the fade
 * state carries over from one warning to the next.
 */
#include "game/controls/log/DangerIndicator.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

Engine::Ref<DangerIndicator> DangerIndicator::instance;

DangerIndicator* DangerIndicator::Instance() {
    if (DangerIndicator* d = instance.Get()) return d;
    Engine::World* world = Engine::World::CurrentOrNull();
    return world ? world->FindObjectOfType<DangerIndicator>() : nullptr;
}

void DangerIndicator::Awake() {
    // The first indicator stays registered while it lives.
    if (!instance) instance = this;
    Engine::SceneObject* panel = Panel.Get();
    panelImage = panel ? panel->GetComponent<Engine::Image>() : nullptr;
    if (!panelImage)
        Engine::Debug::LogError(
            "Set panel for danger indicator and check that panel have component 'Image'");
    // Deactivate returns early when the flag is off, so it is raised first to make sure the panel
    // gets hidden.
    IsActive = true;
    Deactivate();
}

void DangerIndicator::Activate(std::string_view message) {
    if (IsActive) return;
    if (Engine::Text* text = Text.Get()) text->SetText(std::string(message));
    if (Engine::SceneObject* panel = Panel.Get()) panel->SetActive(true);
    IsActive = true;
}

void DangerIndicator::Deactivate() {
    if (!IsActive) return;
    if (Engine::SceneObject* panel = Panel.Get()) panel->SetActive(false);
    IsActive = false;
}

// Starts from the present alpha, so a turn causes no jump.
void DangerIndicator::FadeTo(float target) {
    fadeFrom = alpha;
    fadeTo = target;
    fadeElapsed = 0.0f;
    fadeLength = Duration;
}

void DangerIndicator::Update() {
    if (!IsActive || !panelImage) return;
    // A Duration of 0 never reaches the division; the alpha goes straight to its end. The initial
    // zero length works the same way and lets the first update begin the fall from 1.
    if (fadeElapsed < fadeLength) {
        fadeElapsed += Engine::Time::DeltaTime();
        alpha = Engine::Mathf::Lerp(fadeFrom, fadeTo, fadeElapsed / fadeLength);
    } else {
        alpha = fadeTo;
    }
    if (increase && alpha >= MaxAlpha) {
        FadeTo(MinAlpha);
        increase = false;
    } else if (!increase && alpha <= MinAlpha) {
        FadeTo(MaxAlpha);
        increase = true;
    }
    ApplyAlpha();
}

void DangerIndicator::ApplyAlpha() {
    Engine::Image* image = panelImage.Get();
    if (!image) return;
    Engine::Color tint = image->Tint();
    tint.a = alpha;
    image->SetTint(tint);
}
