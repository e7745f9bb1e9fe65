#include "content/ui/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

namespace Content::UI {

namespace {
using Engine::Color;

// The element's rectangle on screen (top left, bottom right) and pixels per canvas unit.
struct ScreenBox {
    ImVec2 min, max;
    float scale;
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
};

ScreenBox BoxOf(const Engine::Graphic& g, const Engine::UIDrawContext& ctx) {
    const Engine::RectTransform& rt = g.GetRectTransform();
    Engine::Vector3 w[4];
    rt.GetWorldCorners(w);
    const ImVec2 a = ctx.ToScreen(w[1]), b = ctx.ToScreen(w[3]);
    const Engine::Vector2 size = rt.Size();
    const float scale = size.x > 0.0f ? std::fabs(w[3].x - w[0].x) / size.x : 1.0f;
    return {
        {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}, scale};
}

// The canvas draws hard edges; curved shapes switch smoothing on for their own primitives.
class Smooth {
public:
    explicit Smooth(ImDrawList* l) : list(l), saved(l->Flags) {
        list->Flags |= ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AntiAliasedLines;
    }
    ~Smooth() { list->Flags = saved; }

private:
    ImDrawList* list;
    ImDrawListFlags saved;
};

Color Times(const Color& c, const Color& tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}
}  // namespace

void RoundedBox::Draw(Engine::UIDrawContext& ctx, float alpha) const {
    const Color fill = DrawColor(alpha);
    const Color edge = Times(Outline, Tint(), alpha);
    if (fill.a <= 0.0f && (edge.a <= 0.0f || OutlineWidth <= 0.0f)) return;
    const ScreenBox box = BoxOf(*this, ctx);
    if (box.Width() <= 0.0f || box.Height() <= 0.0f) return;
    const float r = std::min(Radius * box.scale, 0.5f * std::min(box.Width(), box.Height()));
    Smooth smooth(ctx.List());
    if (fill.a > 0.0f)
        ctx.List()->AddRectFilled(box.min, box.max, Engine::UIDrawContext::ToColor(fill), r);
    if (edge.a > 0.0f && OutlineWidth > 0.0f) {
        const float t = OutlineWidth * box.scale;
        const ImVec2 inset{t * 0.5f, t * 0.5f};
        ctx.List()->AddRect(
            {box.min.x + inset.x, box.min.y + inset.y}, {box.max.x - inset.x, box.max.y - inset.y},
            Engine::UIDrawContext::ToColor(edge), std::max(r - t * 0.5f, 0.0f), 0, t);
    }
}

void Gradient::Draw(Engine::UIDrawContext& ctx, float alpha) const {
    const ScreenBox box = BoxOf(*this, ctx);
    const Color own = DrawColor(alpha);
    if (own.a <= 0.0f || box.Width() <= 0.0f || box.Height() <= 0.0f) return;
    const ImU32 from = Engine::UIDrawContext::ToColor(Times(From, own, 1.0f));
    const ImU32 to = Engine::UIDrawContext::ToColor(Times(To, own, 1.0f));
    // Corners: top left, top right, bottom right, bottom left.
    if (Horizontal)
        ctx.List()->AddRectFilledMultiColor(box.min, box.max, from, to, to, from);
    else
        ctx.List()->AddRectFilledMultiColor(box.min, box.max, from, from, to, to);
}

void StarShape::Draw(Engine::UIDrawContext& ctx, float alpha) const {
    const Color c = DrawColor(alpha);
    if (c.a <= 0.0f) return;
    const ScreenBox box = BoxOf(*this, ctx);
    const float outer = 0.5f * std::min(box.Width(), box.Height());
    if (outer <= 0.0f) return;
    // The star sits a little low in its box, so that it looks centred.
    const ImVec2 centre{0.5f * (box.min.x + box.max.x),
                        0.5f * (box.min.y + box.max.y) + 0.06f * outer};
    const ImU32 col = Engine::UIDrawContext::ToColor(c);
    Smooth smooth(ctx.List());
    if (OutlineWidth > 0.0f) {
        // Drawn along the middle of the stroke, so the outline keeps inside the filled shape.
        const float t = std::min(OutlineWidth * box.scale, outer * 0.5f);
        const float tips = outer - t, dents = outer * InnerRatio - 0.5f * t;
        ImVec2 points[10];
        for (int i = 0; i < 10; ++i) {
            const float a =
                -0.5f * Engine::Mathf::PI + static_cast<float>(i) * Engine::Mathf::PI / 5.0f;
            const float r = i % 2 == 0 ? tips : dents;
            points[i] = {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
        }
        ctx.List()->AddPolyline(points, 10, col, ImDrawFlags_Closed, t);
        return;
    }
    const float inner = outer * InnerRatio;
    auto corner = [&](int i) {
        const float a =
            -0.5f * Engine::Mathf::PI + static_cast<float>(i) * Engine::Mathf::PI / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        return ImVec2{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
    };
    // Five convex kites (centre, inner corner, tip, inner corner) keep every edge smooth.
    for (int tip = 0; tip < 10; tip += 2) {
        const ImVec2 kite[4] = {centre, corner(tip + 9), corner(tip), corner(tip + 1)};
        ctx.List()->AddConvexPolyFilled(kite, 4, col);
    }
}

void SwitchFace::Draw(Engine::UIDrawContext& ctx, float alpha) const {
    const Color track = DrawColor(alpha);
    const Color knob = Times(Knob, Tint(), alpha);
    if (track.a <= 0.0f && knob.a <= 0.0f) return;
    const ScreenBox box = BoxOf(*this, ctx);
    const float h = box.Height();
    if (h <= 0.0f || box.Width() <= 0.0f) return;
    Smooth smooth(ctx.List());
    ctx.List()->AddRectFilled(box.min, box.max, Engine::UIDrawContext::ToColor(track), 0.5f * h);
    const float radius = 0.5f * h - 0.12f * h;
    const float cx = KnobAtRight ? box.max.x - 0.5f * h : box.min.x + 0.5f * h;
    ctx.List()->AddCircleFilled({cx, box.min.y + 0.5f * h}, radius,
                                Engine::UIDrawContext::ToColor(knob), 32);
}

}  // namespace Content::UI
