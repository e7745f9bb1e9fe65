#include "engine/ui/UIFonts.h"

#include <imgui.h>

#include <vector>

#include "engine/render/Font.h"

namespace Engine {

namespace {
struct Fonts {
    ImFontAtlas atlas;
    std::vector<ImFont*> canvas;

    Fonts() {
        atlas.AddFontDefault();  // the first font is the panels' default
        const std::string path = Font::FindSystemFont("DejaVuSans.ttf");
        for (float size : {16.0f, 24.0f, 36.0f, 54.0f}) {
            ImFont* f = nullptr;
            if (!path.empty())
                f = atlas.AddFontFromFileTTF(path.c_str(), size, nullptr,
                                             atlas.GetGlyphRangesCyrillic());
            if (!f) {
                // The built-in pixel font at whole multiples stays sharp.
                ImFontConfig cfg;
                cfg.SizePixels = 13.0f * static_cast<float>(canvas.size() + 1);
                f = atlas.AddFontDefault(&cfg);
            }
            canvas.push_back(f);
        }
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        atlas.GetTexDataAsRGBA32(&pixels, &w, &h);  // headless frames need it built too
    }
};

Fonts& Get() {
    // Lives to the end of the run: contexts of later worlds keep using it.
    static Fonts* fonts = new Fonts();
    return *fonts;
}
}  // namespace

ImFontAtlas* UIFonts::Atlas() {
    return &Get().atlas;
}

ImFont* UIFonts::ForSize(float pixelSize) {
    ImFont* best = nullptr;
    float bestScore = 0.0f;
    for (ImFont* f : Get().canvas) {
        // Prefer scaling a larger font down over blowing a small one up.
        const float ratio = pixelSize / f->FontSize;
        const float score = ratio <= 1.0f ? 1.0f / ratio : ratio * 2.0f;
        if (!best || score < bestScore) {
            best = f;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace Engine
