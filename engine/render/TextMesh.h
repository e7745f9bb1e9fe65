// Text drawn in the world, in its object's x-y plane, readable from behind the object (-z).
#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace Engine {

class Font;

enum class TextAlignment : uint8_t { Left, Center, Right };

class TextMesh : public Renderer {
public:
    std::string Text;
    // A line is CharacterSize x FontSize / 10 world units high; 0 means size 10.
    int FontSize = 0;
    float CharacterSize = 1.0f;
    float LineSpacing = 1.0f;
    // Where the object's origin sits on the block of text.
    TextAnchor Anchor = TextAnchor::UpperLeft;
    // How lines line up within the block.
    TextAlignment Alignment = TextAlignment::Left;
    Color TextColor = Color::White();

    Bounds GetBounds() const override;
    RendererKind Kind() const override { return RendererKind::Text; }
    void BuildGeometry(GeometryBuffer& out, const ViewInfo& view) const override;
    const Texture* GeometryTexture() const override;

private:
    struct GlyphQuad {
        Vector4 rect;  // x0, y0, x1, y1 in local units
        Vector4 uv;    // u0, v0, u1, v1
    };
    // Lays the text out again only when it or its settings changed.
    void Layout(const Font& font) const;

    mutable std::vector<GlyphQuad> quads;
    mutable Bounds localBounds;
    mutable std::string laidText;
    mutable Vector4 laidSettings{-1.0f};
    mutable int laidAnchor = -1;
    mutable int laidAlignment = -1;
};

}  // namespace Engine
