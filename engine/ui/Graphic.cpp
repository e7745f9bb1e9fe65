/*
 * Gives an element its default look and hit test: a quad in the product of its colours over the
 * world corners of its rectangle. Awake and GetRectTransform both go through RequireRectTransform,
 * so the rectangle is there whenever it is read.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

namespace Engine {

RectTransform& Graphic::GetRectTransform() const {
    return RequireRectTransform(const_cast<Graphic&>(*this));
}

void Graphic::Awake() {
    RequireRectTransform(*this);
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    return IsActiveAndEnabled() && GetRectTransform().ContainsScreenPoint(screenPoint);
}

Color Graphic::DrawColor(float alpha) const {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
    if (material && material->HasProperty(Material::MainColorId())) {
        const Color m = material->GetColor();
        c = {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
    }
    return c;
}

void Graphic::Draw(UIDrawContext& ctx, float alpha) const {
    const Color c = DrawColor(alpha);
    // A fully transparent element adds nothing to the draw list but can still be hit, since
    // Raycast does not look at the colour.
    if (c.a <= 0.0f) return;
    Vector3 w[4];
    GetRectTransform().GetWorldCorners(w);
    const ImVec2 corners[4] = {ctx.ToScreen(w[0]), ctx.ToScreen(w[1]), ctx.ToScreen(w[2]),
                               ctx.ToScreen(w[3])};
    ctx.Quad(nullptr, corners, {0, 0, 1, 1}, UIDrawContext::ToColor(c));
}

}  // namespace Engine
