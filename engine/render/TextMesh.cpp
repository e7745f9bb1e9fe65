/*
 * Lays text out into glyph quads in local space and caches them with their box. Asking for the
 * bounds or the geometry brings the cache up to date first, so a changed public field takes effect
 * at the next query; the object's matrix is applied afterwards, and moving the text costs no new
 * layout.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/Font.h"

namespace Engine {

// Works in the font's units and multiplies by scale when storing. Both callers pass
// Font::Default(); the font is not among the values compared below.
void TextMesh::Layout(const Font& font) const {
    Vector4 settings{static_cast<float>(FontSize), CharacterSize, LineSpacing, 0.0f};
    // The first call gets past this test: the stored settings start at -1 throughout, while w here
    // is 0.
    if (laidText == Text && laidSettings == settings && laidAnchor == static_cast<int>(Anchor) &&
        laidAlignment == static_cast<int>(Alignment))
        return;
    laidText = Text;
    laidSettings = settings;
    laidAnchor = static_cast<int>(Anchor);
    laidAlignment = static_cast<int>(Alignment);
    quads.clear();

    std::u32string text = Font::Decode(Text);
    // Starting with one line keeps lines.size() - 1 from wrapping round for empty text.
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back().push_back(c);
    }
    // CharacterSize 1 with FontSize 0 counts as size 10 and gives 1 x 10 x 0.1 = 1 unit.
    float worldLine = CharacterSize * static_cast<float>(FontSize > 0 ? FontSize : 10) * 0.1f;
    float scale = worldLine / font.LineHeight();
    float lineStep = font.LineHeight() * LineSpacing;
    float blockWidth = 0.0f;
    for (const auto& l : lines) blockWidth = std::max(blockWidth, font.MeasureLine(l));
    // LineSpacing stretches only the steps between lines: three lines at spacing 2 take 1 + 2 x 2
    // = 5 line heights.
    float blockHeight = font.LineHeight() + lineStep * static_cast<float>(lines.size() - 1);

    int anchor = static_cast<int>(Anchor);
    // Relies on TextAnchor listing rows of three from the top. MiddleRight is 5, so column 2 and
    // row 1: the block starts a full width left of the origin and half its height above it.
    int column = anchor % 3, row = anchor / 3;
    float left = column == 0 ? 0.0f : column == 1 ? -blockWidth * 0.5f : -blockWidth;
    float top = row == 0 ? 0.0f : row == 1 ? blockHeight * 0.5f : blockHeight;

    for (size_t i = 0; i < lines.size(); ++i) {
        float w = font.MeasureLine(lines[i]);
        float x = left + (Alignment == TextAlignment::Left     ? 0.0f
                          : Alignment == TextAlignment::Center ? (blockWidth - w) * 0.5f
                                                               : blockWidth - w);
        float baseline = top - font.Ascent() - lineStep * static_cast<float>(i);
        for (char32_t c : lines[i]) {
            const Font::Glyph* g = font.Find(c);
            // A character the font lacks takes no room, while a glyph without width gets no quad
            // but still advances x.
            if (!g) continue;
            if (g->x1 > g->x0)
                quads.push_back({{(x + g->x0) * scale, (baseline + g->y0) * scale,
                                  (x + g->x1) * scale, (baseline + g->y1) * scale},
                                 {g->u0, g->v0, g->u1, g->v1}});
            x += g->advance;
        }
    }
    localBounds =
        Bounds({(left + blockWidth * 0.5f) * scale, (top - blockHeight * 0.5f) * scale, 0.0f},
               {blockWidth * scale, blockHeight * scale, 0.0f});
}

Bounds TextMesh::GetBounds() const {
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    const Font* font = Font::Default();
    if (!font) return TransformBounds(Bounds(), m);
    Layout(*font);
    return TransformBounds(localBounds, m);
}

const Texture* TextMesh::GeometryTexture() const {
    const Font* font = Font::Default();
    return font ? font->Atlas().get() : nullptr;
}

void TextMesh::BuildGeometry(GeometryBuffer& out, const ViewInfo&) const {
    const Font* font = Font::Default();
    if (!font || Text.empty()) return;
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    uint32_t c = PackColor(TextColor);
    Vector3 n = Vec3::Normalize(Vector3(m * Vector4(0, 0, -1, 0)));
    Layout(*font);
    for (const GlyphQuad& q : quads) out.AddRect(m, q.rect, q.uv, c, n);
}

}  // namespace Engine
