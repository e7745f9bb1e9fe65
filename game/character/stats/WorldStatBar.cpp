/*
 * Draws a stat in the world as a scaled sprite and a percentage text, and copies the camera's
 * rotation at each refresh. Start looks up the camera, text and children that were not assigned;
 * UpdateDisplayValue does the drawing.
 */
#include "game/character/stats/WorldStatBar.h"

#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

namespace Game::Character::Stats {

void WorldStatBar::Start() {
    if (!CamTrf)
        if (Engine::Camera* camera = Engine::Camera::Main()) CamTrf = &camera->GetTransform();
    if (!TextMesh) TextMesh = GetComponentInChildren<Engine::TextMesh>(true);
    if (Children.empty())
        for (Engine::Transform* child : GetTransform().Children())
            Children.emplace_back(&child->GetSceneObject());
}

void WorldStatBar::SetStatBarActive(bool active) {
    if (active == isSetActive) return;
    isSetActive = active;
    for (const Engine::Ref<Engine::SceneObject>& child : Children)
        if (Engine::SceneObject* o = child.Get()) o->SetActive(active);
}

void WorldStatBar::UpdateDisplayValue() {
    // Shown only strictly between empty and full: of a maximum of 100, 40 shows the bar while 0
    // and 100 hide it.
    SetStatBarActive(current > 0.0f && current < max);
    percentage = max != 0.0f ? current / max : 0.0f;
    if (Engine::Transform* front = SpriteFrontTrf.Get()) {
        Engine::Vector3 scale = front->LocalScale();
        scale.x = percentage;
        front->SetLocalScale(scale);
    }
    if (Engine::TextMesh* text = TextMesh.Get()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(percentage * 100.0f));
        shown.assign(buffer).append(ofHundredString);
        // Nearby shares can round to the same text, and the mesh is then left untouched.
        if (text->Text != shown) text->Text = shown;
    }
    if (const Engine::Transform* camera = CamTrf.Get())
        GetTransform().SetRotation(camera->Rotation());
}

}  // namespace Game::Character::Stats
