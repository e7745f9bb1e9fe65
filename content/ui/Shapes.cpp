#include "content/ui/Shapes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

namespace Content::UI {

namespace {
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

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

// The element's circle on the screen, and pixels per canvas unit.
struct Circle {
    ImVec2 centre;
    float radius;
    float scale;
    // Rotation of the element on the screen, counter-clockwise, in radians.
    float turn;
};

Circle CircleOf(const Engine::Graphic& g, const Engine::UIDrawContext& ctx) {
    const Engine::RectTransform& rt = g.GetRectTransform();
    Vector3 w[4];
    rt.GetWorldCorners(w);
    const Vector3 across = w[3] - w[0], up = w[1] - w[0];
    const Vector3 middle = 0.5f * (w[0] + w[2]);
    const Vector2 size = rt.Size();
    const float width = glm::length(across), height = glm::length(up);
    return {ctx.ToScreen(middle), 0.5f * std::min(width, height),
            size.x > 0.0f ? width / size.x : 1.0f, std::atan2(across.y, across.x)};
}

int Segments(float radius) {
    return std::clamp(static_cast<int>(radius * 0.5f), 24, 96);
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

namespace {
constexpr int DitherSize = 8;
// [Limits: 1 <= value < 32] [Units: steps of 8-bit alpha] The spread of the alpha dither.
constexpr float AlphaDitherSteps = 6.0f;

// The ordered dither threshold of a pixel, 0 to 63: each finer level of the pattern spreads the
// 2 x 2 one over the coarser one.
int Bayer(int x, int y) {
    int v = 0;
    for (int bit = 0; bit < 3; ++bit) {
        const int bx = (x >> bit) & 1, by = (y >> bit) & 1;
        v = v * 4 + (((bx ^ by) << 1) | by);
    }
    return v;
}
}  // namespace

Engine::Texture2DPtr Gradient::DitheredBlend(const Color& from, const Color& to, int length,
                                             bool horizontal) {
    length = std::max(length, 1);
    const int w = horizontal ? length : DitherSize, h = horizontal ? DitherSize : length;
    auto texture = std::make_shared<Engine::Texture2D>(w, h);
    texture->Name = "Gradient";
    texture->Filter = Engine::FilterMode::Point;
    texture->Wrap = Engine::TextureWrapMode::Repeat;
    // A blend of alpha over the scene changes the scene's colour by a fraction of a step per
    // step of alpha: its alpha is dithered wider, so that the result still is. A constant alpha
    // (an opaque blend) is kept as it is.
    const float alphaSpread = from.a == to.a ? 0.0f : AlphaDitherSteps;
    std::vector<uint8_t>& data = texture->MutableData();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows are stored from the bottom; a vertical blend starts at the top.
            const int along = horizontal ? x : h - 1 - y;
            const float t = (static_cast<float>(along) + 0.5f) / static_cast<float>(length);
            const float threshold = (static_cast<float>(Bayer(x, y)) + 0.5f) / 64.0f;
            const float channels[4] = {
                Engine::Mathf::Lerp(from.r, to.r, t), Engine::Mathf::Lerp(from.g, to.g, t),
                Engine::Mathf::Lerp(from.b, to.b, t), Engine::Mathf::Lerp(from.a, to.a, t)};
            uint8_t* px = &data[(static_cast<size_t>(y) * w + x) * 4];
            for (int c = 0; c < 4; ++c) {
                const float spread = c == 3 ? alphaSpread : 1.0f;
                const float v = channels[c] * 255.0f + (threshold - 0.5f) * spread + 0.5f;
                px[c] = static_cast<uint8_t>(std::clamp(std::floor(v), 0.0f, 255.0f));
            }
        }
    }
    texture->Apply();
    return texture;
}

void Gradient::Draw(Engine::UIDrawContext& ctx, float alpha) const {
    const ScreenBox box = BoxOf(*this, ctx);
    const Color own = DrawColor(alpha);
    if (own.a <= 0.0f || box.Width() <= 0.0f || box.Height() <= 0.0f) return;
    const int length = static_cast<int>(std::ceil(Horizontal ? box.Width() : box.Height()));
    if (!blend || length != blendLength || From != blendFrom || To != blendTo ||
        Horizontal != blendHorizontal) {
        blend = DitheredBlend(From, To, length, Horizontal);
        blendLength = length;
        blendFrom = From;
        blendTo = To;
        blendHorizontal = Horizontal;
    }
    // One texel per pixel along the blend; across it the pattern repeats every 8 pixels.
    const float across = (Horizontal ? box.Height() : box.Width()) / DitherSize;
    const float filled = (Horizontal ? box.Width() : box.Height()) / static_cast<float>(length);
    const Engine::Vector4 uv = Horizontal ? Engine::Vector4{0.0f, 0.0f, filled, across}
                                          : Engine::Vector4{0.0f, 1.0f - filled, across, 1.0f};
    const ImVec2 corners[4] = {{box.min.x, box.max.y}, box.min, {box.max.x, box.min.y}, box.max};
    ctx.Quad(blend.get(), corners, uv, Engine::UIDrawContext::ToColor(own));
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

bool Disc::Raycast(const Vector2& point) const {
    if (!IsActiveAndEnabled()) return false;
    const Engine::RectTransform& rt = GetRectTransform();
    const Engine::Rect r = rt.GetRect();
    const Vector2 local = rt.ScreenPointToLocal(point) - r.Center();
    const float radius = 0.5f * std::min(r.width, r.height);
    return glm::dot(local, local) <= radius * radius;
}

void Disc::Draw(Engine::UIDrawContext& ctx, float alpha) const {
    const Color fill = DrawColor(alpha);
    const Color edge = Times(Outline, Tint(), alpha);
    const Circle c = CircleOf(*this, ctx);
    if (c.radius <= 0.0f) return;
    Smooth smooth(ctx.List());
    const int n = Segments(c.radius);
    if (fill.a > 0.0f)
        ctx.List()->AddCircleFilled(c.centre, c.radius, Engine::UIDrawContext::ToColor(fill), n);
    if (edge.a > 0.0f && OutlineWidth > 0.0f) {
        const float t = OutlineWidth * c.scale;
        ctx.List()->AddCircle(c.centre, std::max(c.radius - 0.5f * t, 0.0f),
                              Engine::UIDrawContext::ToColor(edge), n, t);
    }
}

void WheelFace::Draw(Engine::UIDrawContext& ctx, float alpha) const {
    const Color col = DrawColor(alpha);
    if (col.a <= 0.0f) return;
    const Circle c = CircleOf(*this, ctx);
    if (c.radius <= 0.0f) return;
    const ImU32 u = Engine::UIDrawContext::ToColor(col);
    const float rim = 0.15f * c.radius;
    const float middle = c.radius - 0.5f * rim;
    // Screen rows grow downwards: a turn counter-clockwise on the canvas is clockwise here.
    auto at = [&](float degreesFromUp, float distance) {
        const float a = c.turn + (90.0f + degreesFromUp) * Engine::Mathf::Deg2Rad;
        return ImVec2{c.centre.x + distance * std::cos(a), c.centre.y - distance * std::sin(a)};
    };
    Smooth smooth(ctx.List());
    ImDrawList* list = ctx.List();
    list->AddCircle(c.centre, middle, u, Segments(c.radius), rim);
    // Spokes from the hub's edge to the rim's, so that the glass never doubles where they meet.
    const float hub = 0.26f * c.radius;
    for (float spoke : {90.0f, 180.0f, 270.0f})
        list->AddLine(at(spoke, hub), at(spoke, middle - 0.5f * rim), u, 0.12f * c.radius);
    list->AddCircleFilled(c.centre, hub, u, 32);
    // The mark at the top shows how far the wheel is turned.
    list->AddLine(at(-8.0f, middle), at(8.0f, middle),
                  Engine::UIDrawContext::ToColor(Times(Mark, Tint(), alpha)), 1.2f * rim);
}

Engine::SpritePtr RingSprite() {
    constexpr int Size = 128;
    auto texture = std::make_shared<Engine::Texture2D>(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const float d = std::hypot(x - 63.5f, y - 63.5f);
            // Soft edges a pixel wide, inside and out.
            const float a = std::clamp(63.0f - d, 0.0f, 1.0f) * std::clamp(d - 52.0f, 0.0f, 1.0f);
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a});
        }
    texture->Apply();
    return Engine::Sprite::Create(texture, {0.0f, 0.0f, Size, Size});
}

}  // namespace Content::UI
