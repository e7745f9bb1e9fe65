// The fonts of the user interface, built once per run into one atlas that every Dear ImGui
// context of the run shares: the compact built-in font for debug panels, and a family of
// sizes for canvas texts (DejaVu Sans when the system has it, else the built-in font).
#pragma once

struct ImFont;
struct ImFontAtlas;

namespace Engine {

class UIFonts {
public:
    static ImFontAtlas* Atlas();
    // The canvas font closest to a pixel size.
    static ImFont* ForSize(float pixelSize);
};

}  // namespace Engine
