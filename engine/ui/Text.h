// A text in the element's rectangle: size, colour, alignment and line wrapping (drawn upright).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

struct ImFont;

namespace Engine {

class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return text; }
    void SetText(std::string value) {
        text = std::move(value);
        ++textVersion;
    }

    // Canvas units, scaled with the canvas.
    int FontSize = 14;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    // Long lines break at word ends to fit the width; otherwise they run over it.
    bool WrapLines = true;
    float LineSpacing = 1.0f;

    // Width and height the text needs at its size, in canvas units (no wrapping).
    Vector2 PreferredSize() const;

    void Draw(UIDrawContext& context, float alpha) const override;

private:
    // The lines of the text as last drawn, kept while the text, its font and sizes stay: they
    // cost more to find than to draw.
    struct Line {
        uint32_t begin, end;
        float width;
    };
    struct LineLayout {
        const void* font = nullptr;
        float pixelSize = 0.0f;
        float wrap = -1.0f;
        uint64_t textVersion = 0;
        std::vector<Line> lines;
    };
    const std::vector<Line>& LinesFor(ImFont* font, float pixelSize, float wrap) const;

    std::string text;
    uint64_t textVersion = 1;
    mutable LineLayout layout;
};

}  // namespace Engine
