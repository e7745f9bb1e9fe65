/*
 * Turns the screen's pixel size into one scale and gives a root canvas a rectangle of pixels
 * divided by that scale, so its content is laid out in canvas units. Enabling fits a root first
 * and then enters the canvas in the current UISystem's list; disabling takes it out of that list
 * and out of the roots.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

float Canvas::ScaleFactor() const {
    if (ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f) return 1.0f;
    // At least one pixel, so that a screen of zero size does not send the logarithms to minus
    // infinity.
    const float w = static_cast<float>(std::max(1, Screen::Width()));
    const float h = static_cast<float>(std::max(1, Screen::Height()));
    // Blending in log space keeps a 2x wider and 2x narrower screen symmetric.
    const float logW = std::log2(w / ReferenceResolution.x);
    const float logH = std::log2(h / ReferenceResolution.y);
    // With a 1920 by 1080 reference, a 3840 by 1080 screen gives logs 1 and 0; a match of 0.5
    // blends them to 0.5, a scale of about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(MatchWidthOrHeight)));
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetSceneObject().GetComponent<Canvas>()) return false;
    return true;
}

RectTransform& Canvas::GetRectTransform() const {
    return RequireRectTransform(const_cast<Canvas&>(*this));
}

void Canvas::FitScreen(int width, int height) {
    RectTransform& rt = GetRectTransform();
    // The scale is read from Screen, so width and height must be those of the same screen.
    const float s = ScaleFactor();
    const Vector2 size{static_cast<float>(width) / s, static_cast<float>(height) / s};
    const Vector2 centre{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    const Vector2 zero{0.0f}, half{0.5f};
    // Place lays out the children even for equal values, so it runs only on a difference.
    if (rt.AnchorMin() != zero || rt.AnchorMax() != zero || rt.Pivot() != half ||
        rt.SizeDelta() != size || rt.AnchoredPosition() != centre)
        rt.Place(zero, zero, half, centre, size);
    if (rt.LocalScale() != Vector3(s, s, 1.0f)) rt.SetLocalScale({s, s, 1.0f});
    if (rt.LocalRotation() != Quat::Identity) rt.SetLocalRotation(Quat::Identity);
}

void Canvas::Awake() {
    RequireRectTransform(*this);
}

void Canvas::OnEnable() {
    // Placed at once, so that elements built under it read their screen places right away.
    if (IsRootCanvas()) FitScreen(Screen::Width(), Screen::Height());
    UISystem* ui = UISystem::Current();
    if (ui && std::find(ui->canvases.begin(), ui->canvases.end(), this) == ui->canvases.end())
        ui->canvases.push_back(this);
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        std::erase(ui->canvases, this);
        std::erase(ui->roots, this);
    }
}

}  // namespace Engine
