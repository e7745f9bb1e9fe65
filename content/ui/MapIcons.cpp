#include "content/ui/MapIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace Content::UI {

namespace {
constexpr int Size = 64;
constexpr float Pi = 3.14159265f;

// Distances to the shapes, in pixels from the picture's centre (y up); negative inside.
float Arrow(float x, float y) {
    // A dart: tip at the top, a notch at the bottom.
    const float tip = 28.0f, base = -24.0f, notch = -10.0f, half = 22.0f;
    const float t = (tip - y) / (tip - base);
    const float side = std::fabs(x) - half * std::clamp(t, 0.0f, 1.0f);
    const float bottom = notch + (base - notch) * std::min(std::fabs(x) / half, 1.0f) - y;
    return std::max({side, y - tip, bottom});
}
float Dot(float x, float y) {
    return std::sqrt(x * x + y * y) - 24.0f;
}

// White where inside, with a one-pixel soft edge; rim is a darker ring inside the edge.
Engine::SpritePtr Draw(const char* name, const std::function<float(float, float)>& shape, float rim,
                       const std::function<float(float, float)>& alpha = nullptr) {
    auto texture =
        std::make_shared<Engine::Texture2D>(Size, Size, Engine::TextureFormat::RGBA32, false);
    texture->Name = name;
    texture->Wrap = Engine::TextureWrapMode::Clamp;
    for (int py = 0; py < Size; ++py)
        for (int px = 0; px < Size; ++px) {
            const float x = px + 0.5f - Size * 0.5f, y = py + 0.5f - Size * 0.5f;
            const float d = shape(x, y);
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (alpha) a *= alpha(x, y);
            const float shade = rim > 0.0f && d > -rim ? 0.25f : 1.0f;
            texture->SetPixel(px, py, {shade, shade, shade, a});
        }
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, {0, 0, Size, Size});
    sprite->Name = name;
    return sprite;
}
}  // namespace

Engine::SpritePtr MapArrowSprite() {
    return Draw("MapArrow", Arrow, 3.0f);
}

Engine::SpritePtr MapDotSprite() {
    return Draw("MapDot", Dot, 5.0f);
}

Engine::SpritePtr MapConeSprite() {
    // A quarter circle opening upwards from the centre, clearer towards its edge.
    auto cone = [](float x, float y) {
        const float angle = std::atan2(std::fabs(x), y);
        const float r = std::sqrt(x * x + y * y);
        return std::max((angle - Pi * 0.25f) * r, r - 31.0f);
    };
    auto fade = [](float x, float y) { return 0.55f * (1.0f - std::sqrt(x * x + y * y) / 32.0f); };
    return Draw("MapCone", cone, 0.0f, fade);
}

Engine::SpritePtr WorldSized(const Engine::SpritePtr& sprite, float metres) {
    const Engine::Rect& rect = sprite->GetRect();
    return Engine::Sprite::Create(sprite->GetTexture(), rect, sprite->Pivot(),
                                  rect.width / std::max(metres, 1e-3f));
}

}  // namespace Content::UI
