#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

namespace Engine {

namespace {

// The corner of a start angle sweeping round a square: the boundary point of a ray from the
// centre, in the square's unit space.
Vector2 Boundary(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const Vector2 d{std::cos(r), std::sin(r)};
    const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return Vector2(0.5f) + d * t;
}

// The boundary at whole multiples of 45 degrees, where sweeps start and turn corners, found
// once: the same values, without their sines and cosines every frame.
Vector2 BoundaryAt(float degrees) {
    constexpr int Lowest = -8, Count = 21;  // -360 to 540 degrees
    static const auto table = [] {
        std::array<Vector2, Count> t{};
        for (int i = 0; i < Count; ++i) t[static_cast<size_t>(i)] = Boundary(45.0f * (i + Lowest));
        return t;
    }();
    const float steps = degrees / 45.0f;
    const int i = static_cast<int>(steps) - Lowest;
    if (i < 0 || i >= Count || static_cast<float>(i + Lowest) != steps) return Boundary(degrees);
    return table[static_cast<size_t>(i)];
}

}  // namespace

void Image::Draw(UIDrawContext& ctx, float alpha) const {
    const Color c = DrawColor(alpha);
    if (c.a <= 0.0f) return;
    const RectTransform& rt = GetRectTransform();
    Vector3 w[4];
    rt.GetWorldCorners(w);
    const Texture* texture = sprite ? sprite->GetTexture().get() : nullptr;
    Vector4 uv = sprite ? sprite->UvRect() : Vector4(0, 0, 1, 1);

    // The part of the rectangle drawn, in its unit space, and the matching texture part.
    Vector2 lo{0.0f}, hi{1.0f};
    if (PreserveAspect && sprite && sprite->GetRect().height > 0.0f) {
        const Vector2 size = rt.Size();
        const float spriteAspect = sprite->GetRect().width / sprite->GetRect().height;
        const float rectAspect = size.y > 0.0f ? size.x / size.y : spriteAspect;
        const Vector2 pivot = rt.Pivot();
        if (rectAspect > spriteAspect) {
            const float f = spriteAspect / rectAspect;
            lo.x = (1.0f - f) * pivot.x;
            hi.x = lo.x + f;
        } else if (rectAspect < spriteAspect) {
            const float f = rectAspect / spriteAspect;
            lo.y = (1.0f - f) * pivot.y;
            hi.y = lo.y + f;
        }
    }
    auto at = [&](const Vector2& p) {
        const Vector2 q = lo + (hi - lo) * p;
        return ctx.ToScreen(w[0] + (w[3] - w[0]) * q.x + (w[1] - w[0]) * q.y);
    };
    auto uvAt = [&](const Vector2& p) {
        return ImVec2(uv.x + (uv.z - uv.x) * p.x, uv.y + (uv.w - uv.y) * p.y);
    };
    const ImU32 col = UIDrawContext::ToColor(c);
    const float amount = Mathf::Clamp01(FillAmount);

    Vector2 a{0.0f}, b{1.0f};  // shown part, unit space of the drawn region
    if (Type == ImageType::Filled) {
        if (amount <= 0.0f) return;
        if (Method == FillMethod::Radial360) {
            if (amount < 1.0f) {
                static constexpr float starts[] = {-90.0f, 0.0f, 90.0f, 180.0f};
                const float start = starts[std::clamp(FillOrigin, 0, 3)];
                const float dir = FillClockwise ? -1.0f : 1.0f;
                const float sweep = 360.0f * amount;
                // Centre, the start edge, every corner passed, the end edge.
                Vector2 pts[8];
                int n = 0;
                pts[n++] = Vector2(0.5f);
                pts[n++] = BoundaryAt(start);
                const float first = dir > 0 ? std::floor((start - 45.0f) / 90.0f) + 1.0f
                                            : std::ceil((start - 45.0f) / 90.0f) - 1.0f;
                for (float k = first; n < 7; k += dir) {
                    const float corner = 45.0f + 90.0f * k;
                    if ((corner - start) * dir >= sweep) break;
                    pts[n++] = BoundaryAt(corner);
                }
                pts[n++] = Boundary(start + dir * sweep);
                ImVec2 screen[8], uvs[8];
                for (int i = 0; i < n; ++i) {
                    screen[i] = at(pts[i]);
                    uvs[i] = uvAt(lo + (hi - lo) * pts[i]);
                }
                ctx.Fan(texture, screen, uvs, n, col);
                return;
            }
        } else {
            const int axis = Method == FillMethod::Horizontal ? 0 : 1;
            if (FillOrigin == 1)
                a[axis] = 1.0f - amount;
            else
                b[axis] = amount;
        }
    }
    const ImVec2 corners[4] = {at({a.x, a.y}), at({a.x, b.y}), at({b.x, b.y}), at({b.x, a.y})};
    const ImVec2 uvLo = uvAt(lo + (hi - lo) * a), uvHi = uvAt(lo + (hi - lo) * b);
    ctx.Quad(texture, corners, {uvLo.x, uvLo.y, uvHi.x, uvHi.y}, col);
}

}  // namespace Engine
