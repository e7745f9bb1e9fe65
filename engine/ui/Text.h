// A text in the element's rectangle: size, colour, alignment and line wrapping (drawn upright).
#pragma once

#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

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
    std::string text;
};

}  // namespace Engine
