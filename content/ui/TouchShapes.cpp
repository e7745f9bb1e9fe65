/*
 * Draws round control faces from an element's rectangle. CircleOf measures the rectangle's world
 * corners, and both Draw methods work from the circle it gives, so the shapes follow the element's
 * place, scale and turn. Disc tests touches separately, in the element's own units. RingSprite
 * stands apart and paints its picture pixel by pixel.
 */
#include "content/ui/TouchShapes.h"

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

// The element's circle on the screen, and pixels per canvas unit.
struct Circle {
    ImVec2 centre;
    float radius;
    float scale;
    // Rotation of the element on the screen, counter-clockwise, in radians.
    float turn;
};

// The corners run bottom left, top left, top right, bottom right. A rectangle 200 units wide that
// measures 300 on the screen gives a scale of 1.5; one without width gives 1, which avoids a
// division by zero.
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

// Turns on smooth edges for one scope and puts the list's earlier flags back at its end, so other
// elements in the same list keep theirs.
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

// Outline and mark colours don't pass through DrawColor, so the tint and the fade are applied to
// them here.
Color Times(const Color& c, const Color& tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

int Segments(float radius) {
    return std::clamp(static_cast<int>(radius * 0.5f), 24, 96);
}
}  // namespace

bool Disc::Raycast(const Vector2& point) const {
    if (!IsActiveAndEnabled()) return false;
    const Engine::RectTransform& rt = GetRectTransform();
    const Engine::Rect r = rt.GetRect();
    // Measured in local space, so a turned or scaled disc needs no extra care. A 200 x 100
    // rectangle accepts points up to 50 units from its centre, the edge included.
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
        // The stroke is centred on its radius, so it moves in by half its width: radius 100 and
        // width 4 give a ring from 96 to 100.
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
        // With no turn, 0 points up, 90 left, 180 down and 270 right.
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
            // Pixel indices run from 0 to 127, so the centre is 63.5. The ring is solid from 53 to
            // 62 and clear up to 52 and from 63 on.
            const float d = std::hypot(x - 63.5f, y - 63.5f);
            // Soft edges a pixel wide, inside and out.
            const float a = std::clamp(63.0f - d, 0.0f, 1.0f) * std::clamp(d - 52.0f, 0.0f, 1.0f);
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a});
        }
    texture->Apply();
    return Engine::Sprite::Create(texture, {0.0f, 0.0f, Size, Size});
}

}  // namespace Content::UI
