// A TrueType font baked into a texture atlas of glyphs, for text drawn in the world.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

class Font {
public:
    struct Glyph {
        // Quad around the pen position in pixels, y up from the baseline.
        float x0, y0, x1, y1;
        // Atlas coordinates.
        float u0, v0, u1, v1;
        float advance;
    };

    // DejaVu Sans from the system's font folders, or null when it is not installed (the error
    // is logged once, naming the font package).
    static Font* Default();
    // Looks a font file up in the font folders of the data directories ($XDG_DATA_DIRS, or
    // /usr/local/share and /usr/share), and first in $OVERCITY_FONT_DIR. Empty when not found.
    static std::string FindSystemFont(const std::string& fileName);
    // Bakes Latin, Latin-1 and Cyrillic glyphs at the pixel height.
    static std::unique_ptr<Font> Load(const std::string& path, float pixelHeight,
                                      std::string* error = nullptr);

    float PixelHeight() const { return pixelHeight; }
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }
    // Baseline to baseline.
    float LineHeight() const { return ascent - descent + lineGap; }
    const Texture2DPtr& Atlas() const { return atlas; }
    // The glyph of a code point; '?' stands in for missing ones.
    const Glyph* Find(uint32_t codepoint) const;
    // Width of one line of text in pixels.
    float MeasureLine(const std::u32string& line) const;

    // UTF-8 to code points; broken sequences become U+FFFD.
    static std::u32string Decode(const std::string& utf8);

private:
    float pixelHeight = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    Texture2DPtr atlas;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

}  // namespace Engine
