// Smooth shapes of the game's interface, drawn with the canvas: rounded boxes, gradients,
// stars, switch faces, and the faces of the on-screen controls.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Content::UI {

// A filled box with rounded corners and an optional outline.
class RoundedBox : public Engine::Graphic {
public:
    // Canvas units; at most half the shorter side.
    float Radius = 16.0f;
    Engine::Color Outline = Engine::Color::Clear();
    float OutlineWidth = 0.0f;

    void Draw(Engine::UIDrawContext& context, float alpha) const override;
};

// A blend from one colour to another (top to bottom, or left to right), times the own colour.
// Dark blends change by only a few steps of 8-bit colour over the whole screen, which shows as
// bands: the blend is drawn from a picture of it, made for its size on screen, with each pixel
// rounded up or down by an ordered dither pattern.
class Gradient : public Engine::Graphic {
public:
    Engine::Color From = Engine::Color::Black();
    Engine::Color To = Engine::Color::Black();
    bool Horizontal = false;

    void Draw(Engine::UIDrawContext& context, float alpha) const override;

    // The dithered blend for a length in pixels: along its length one texel per pixel, across
    // it the 8 rows (or columns) of the pattern, to repeat.
    static Engine::Texture2DPtr DitheredBlend(const Engine::Color& from, const Engine::Color& to,
                                              int length, bool horizontal);

private:
    mutable Engine::Texture2DPtr blend;
    mutable int blendLength = 0;
    mutable Engine::Color blendFrom, blendTo;
    mutable bool blendHorizontal = false;
};

// A five-pointed star filling the rectangle's shorter side, filled or drawn as an outline.
class StarShape : public Engine::Graphic {
public:
    // The inner corners' distance from the centre, as a fraction of the tips'.
    float InnerRatio = 0.45f;
    // [Units: canvas units] Above 0 only the outline is drawn, this thick, inside the shape.
    float OutlineWidth = 0.0f;

    void Draw(Engine::UIDrawContext& context, float alpha) const override;
};

// The face of an on/off switch: a pill-shaped track in the own colour and a round knob at one
// end.
class SwitchFace : public Engine::Graphic {
public:
    Engine::Color Knob = Engine::Color::White();
    bool KnobAtRight = false;

    void Draw(Engine::UIDrawContext& context, float alpha) const override;
};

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
