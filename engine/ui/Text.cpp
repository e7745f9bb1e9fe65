/*
 * Breaks a text into lines, measures them and draws them aligned in the element's rectangle. Draw
 * works in screen pixels: it scales the font size by the canvas, takes the lines from LinesFor and
 * places each by its measured width. LinesFor runs ForEachLine again only when its key has
 * changed, while PreferredSize runs it without wrapping, in canvas units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

namespace Engine {

namespace {

// Calls line(begin, end) for every line of the text: its own line breaks, and breaks at word
// ends to fit the width when one is given.
template <typename F>
void ForEachLine(ImFont* font, float size, float wrapWidth, const char* text, const char* end,
                 F&& line) {
    const float scale = size / font->FontSize;
    const char* s = text;
    // The end itself is included, so an empty text gives one empty line and "a\n" gives two.
    while (s <= end) {
        const char* nl = std::find(s, end, '\n');
        // An empty line is reported here, because the wrapping loop below would not call line for
        // it and the blank row would vanish.
        if (wrapWidth <= 0.0f || s == nl) {
            line(s, nl);
        } else {
            const char* p = s;
            while (p < nl) {
                const char* cut = font->CalcWordWrapPositionA(scale, p, nl, wrapWidth);
                if (cut == p) cut = p + 1;  // a single glyph wider than the width
                line(p, cut);
                p = cut;
                while (p < nl && *p == ' ') ++p;
            }
        }
        if (nl == end) break;
        s = nl + 1;
    }
}

}  // namespace

Text::Text() {
    color = {0.196f, 0.196f, 0.196f, 1.0f};
}

Vector2 Text::PreferredSize() const {
    // Without a context there is no font to measure with, so half the font size is reckoned per
    // byte, line breaks included: "ab\nc" at size 14 and spacing 1 gives 28 by 28. An empty text
    // is 0 wide but one line high.
    if (!ImGui::GetCurrentContext() || text.empty()) {
        const float lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
        return {0.5f * FontSize * static_cast<float>(text.size()), FontSize * LineSpacing * lines};
    }
    ImFont* font = UIDrawContext::FontFor(static_cast<float>(FontSize));
    const float size = static_cast<float>(FontSize);
    float width = 0.0f;
    int lines = 0;
    ForEachLine(font, size, 0.0f, text.data(), text.data() + text.size(),
                [&](const char* b, const char* e) {
                    width = std::max(width, font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x);
                    ++lines;
                });
    return {width, size * LineSpacing * static_cast<float>(lines)};
}

// The key holds all that the breaks and widths depend on; alignment and line spacing are applied
// in Draw and need no new layout. The reference is good until the next call that rebuilds the
// lines.
const std::vector<Text::Line>& Text::LinesFor(ImFont* font, float pixelSize, float wrap) const {
    LineLayout& l = layout;
    if (l.font == font && l.pixelSize == pixelSize && l.wrap == wrap &&
        l.textVersion == textVersion)
        return l.lines;
    l.font = font;
    l.pixelSize = pixelSize;
    l.wrap = wrap;
    l.textVersion = textVersion;
    l.lines.clear();
    const char* begin = text.data();
    ForEachLine(
        font, pixelSize, wrap, begin, begin + text.size(), [&](const char* b, const char* e) {
            const float width = font->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, b, e).x;
            // Offsets rather than pointers, so the lines don't depend on where the string keeps
            // its characters.
            l.lines.push_back(
                {static_cast<uint32_t>(b - begin), static_cast<uint32_t>(e - begin), width});
        });
    return l.lines;
}

void Text::Draw(UIDrawContext& ctx, float alpha) const {
    const Color c = DrawColor(alpha);
    if (text.empty() || c.a <= 0.0f) return;
    const RectTransform& rt = GetRectTransform();
    Vector3 w[4];
    rt.GetWorldCorners(w);
    const ImVec2 topLeft = ctx.ToScreen(w[1]);
    const float width = Vec3::Distance(w[1], w[2]);
    const float height = Vec3::Distance(w[0], w[1]);
    const Vector2 size = rt.Size();
    // Screen pixels per canvas unit: a rectangle 100 units wide that covers 200 pixels gives 2, so
    // size 14 is drawn at 28. A rectangle without width falls back to 1.
    const float pixelsPerUnit = size.x > 0.0f ? width / size.x : 1.0f;
    const float pixelSize = static_cast<float>(FontSize) * pixelsPerUnit;
    if (pixelSize < 1.0f) return;
    ImFont* font = UIDrawContext::FontFor(pixelSize);
    const float wrap = WrapLines ? width : 0.0f;
    const char* begin = text.data();
    const float lineHeight = pixelSize * LineSpacing;

    const std::vector<Line>& lines = LinesFor(font, pixelSize, wrap);
    // The anchors are numbered row by row, three to a row: value 5 is row 1, column 2, centred in
    // height and at the right edge.
    const int row = static_cast<int>(Alignment) / 3;
    const int column = static_cast<int>(Alignment) % 3;
    const float total = lineHeight * static_cast<float>(lines.size());
    // Text taller than the rectangle is not cut: in the middle row, 28 in a height of 20 starts 4
    // pixels above the top.
    float y = topLeft.y + (row == 0 ? 0.0f : row == 1 ? (height - total) * 0.5f : height - total);
    const ImU32 col = UIDrawContext::ToColor(c);
    for (const Line& line : lines) {
        const float x = topLeft.x + (column == 0   ? 0.0f
                                     : column == 1 ? (width - line.width) * 0.5f
                                                   : width - line.width);
        // Rounded only for drawing; y keeps its fraction, so rounding errors don't add up from
        // line to line.
        ctx.List()->AddText(font, pixelSize, {std::round(x), std::round(y)}, col,
                            begin + line.begin, begin + line.end);
        y += lineHeight;
    }
}

}  // namespace Engine
