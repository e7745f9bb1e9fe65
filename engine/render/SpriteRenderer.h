// Draws a sprite as a quad in its object's x-y plane, tinted, in sorting order.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    const SpritePtr& GetSprite() const { return sprite; }
    void SetSprite(SpritePtr s) { sprite = std::move(s); }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    bool FlipX = false;
    bool FlipY = false;

    Bounds GetBounds() const override;
    RendererKind Kind() const override { return RendererKind::Sprite; }
    void BuildGeometry(GeometryBuffer& out, const ViewInfo& view) const override;
    // The sprite's texture is drawn in place of the material's "_MainTex".
    const Texture* GeometryTexture() const override;

private:
    // Corners of the quad in local space: min and max.
    Vector4 LocalRect() const;
    SpritePtr sprite;
    Color color = Color::White();
};

}  // namespace Engine
