// The faces of the on-screen controls: round buttons and stick rings that only a finger inside
// the circle presses, a steering wheel that turns with its element, and the ring picture that
// reload indicators fill.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Content::UI {

// A circle filling the rectangle's shorter side, with an optional ring on its edge.
class Disc : public Engine::Graphic {
public:
    Engine::Color Outline = Engine::Color::Clear();
    // Canvas units.
    float OutlineWidth = 0.0f;

    bool Raycast(const Engine::Vector2& screenPoint) const override;
    void Draw(Engine::UIDrawContext& context, float alpha) const override;
};

// A three-spoke steering wheel with a mark at the top of its rim, drawn at its element's turn.
class WheelFace : public Engine::Graphic {
public:
    Engine::Color Mark = Engine::Color::White();

    void Draw(Engine::UIDrawContext& context, float alpha) const override;
};

// A white ring on a clear square, for images that fill round (reload indicators).
Engine::SpritePtr RingSprite();

}  // namespace Content::UI
