/*
 * Draws each icon from a signed distance function instead of loading a picture. MarkIcon finds the
 * function by name and Draw samples it at every pixel, turning distance into a white body and a
 * dark rim. The shapes are built from a few primitives: min joins two of them, max keeps their
 * overlap, and max with a negated distance cuts one out. Nothing is cached, so each successful
 * lookup fills a new texture.
 */
#include "content/ui/MarkIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace Content::UI {

namespace {
constexpr int Size = 96;

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}
// Distances to shapes, in pixels from the picture's centre (y up); negative inside.
float CircleAt(float x, float y, float cx, float cy, float r) {
    return Length(x - cx, y - cy) - r;
}
float Box(float x, float y, float cx, float cy, float hw, float hh) {
    const float dx = std::fabs(x - cx) - hw, dy = std::fabs(y - cy) - hh;
    // The first term is the distance outside, rounding corners; the second is the depth inside,
    // zero outside.
    return Length(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
}
// A triangle pointing down with its tip at (0, tipY), the width at its top edge at topY.
float DownTriangle(float x, float y, float topY, float tipY, float halfWidth) {
    if (y > topY) return Length(std::max(std::fabs(x) - halfWidth, 0.0f), y - topY);
    const float t = (y - tipY) / (topY - tipY);
    // Needs topY above tipY. The sideways gap to a slanted side is longer than the perpendicular
    // one, so 0.8 shortens it roughly to keep the edge's softness even.
    const float edge = std::fabs(x) - halfWidth * std::max(t, 0.0f);
    return std::max({edge * 0.8f, tipY - y, y - topY});
}
float Ring(float x, float y, float r, float width) {
    return std::fabs(Length(x, y) - r) - 0.5f * width;
}

float Pin(float x, float y) {
    const float head = CircleAt(x, y, 0, 14, 26);
    const float point = DownTriangle(x, y, 8, -42, 22);
    const float hole = CircleAt(x, y, 0, 14, 10);
    // At the head's centre head is -26 but -hole is 10, so the point counts as outside.
    return std::max(std::min(head, point), -hole);
}
float Crosshair(float x, float y) {
    const float ring = Ring(x, y, 30, 7);
    const float bars = std::min(Box(x, y, 0, 0, 3.5f, 44), Box(x, y, 0, 0, 44, 3.5f));
    // Positive within 12 pixels of the centre, which clears the bars there and leaves the ring
    // whole.
    const float gap = 12.0f - Length(x, y);
    return std::min(ring, std::max(bars, gap));
}
float Pickup(float x, float y) {
    return std::min(Ring(x, y, 34, 8), CircleAt(x, y, 0, 0, 16));
}
float Arrow(float x, float y) {
    // The shaft ends at y = -6, below the head's top at -2, so the two overlap without a seam.
    return std::min(Box(x, y, 0, 18, 11, 24), DownTriangle(x, y, -2, -42, 34));
}
float Use(float x, float y) {
    // A fingertip over the ripples of its tap.
    const float finger = std::min(Box(x, y, 0, 14, 11, 26), CircleAt(x, y, 0, -12, 11));
    // Only the part of the ring below y = -4 is kept, as an arc under the fingertip.
    const float ripple = std::max(Ring(x, y + 12, 32, 6), y + 4.0f);
    return std::min(finger, ripple);
}

using Shape = float (*)(float, float);
// The order here is the order of MarkIconNames; a new row needs the count raised.
constexpr std::array<std::pair<std::string_view, Shape>, 5> Shapes = {{
    {"Pin", Pin},
    {"Crosshair", Crosshair},
    {"Pickup", Pickup},
    {"Arrow", Arrow},
    {"Use", Use},
}};

Engine::SpritePtr Draw(Shape shape) {
    auto texture = std::make_shared<Engine::Texture2D>(Size, Size);
    const float half = 0.5f * (Size - 1);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // A soft edge a pixel wide and a dark rim behind it, so a mark reads on any sky.
            const float d = shape(static_cast<float>(x) - half, static_cast<float>(y) - half);
            const float body = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float rim = std::clamp(3.5f - d, 0.0f, 1.0f) * 0.55f;
            const float a = body + rim * (1.0f - body);
            // White over black leaves body as the premultiplied colour, so dividing by a gives the
            // straight one. At d = 0, body 0.5 and rim 0.55 give a = 0.775 and shade 0.645.
            const float shade = a > 0.0f ? body / a : 0.0f;
            texture->SetPixel(x, y, {shade, shade, shade, a});
        }
    texture->Apply();
    return Engine::Sprite::Create(texture, {0.0f, 0.0f, Size, Size});
}
}  // namespace

Engine::SpritePtr MarkIcon(std::string_view name) {
    for (const auto& [shapeName, shape] : Shapes)
        if (shapeName == name) return Draw(shape);
    return nullptr;
}

std::vector<std::string_view> MarkIconNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : Shapes) names.push_back(entry.first);
    return names;
}

}  // namespace Content::UI
