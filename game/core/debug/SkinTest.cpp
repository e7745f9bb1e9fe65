/*
 * Draws its windows in every GUI pass while an ImGui context exists, lending the one shared style
 * a different look for each. All windows edit the same members, so a slider moved in one moves in
 * the others too.
 */
#include "game/core/debug/SkinTest.h"

#include <imgui.h>

#include <cstdio>

namespace {
// The three looks, by window: dark, light and classic, the fourth dark again.
void ApplyLook(int index, ImGuiStyle& style) {
    switch (index % 3) {
        case 0:
            ImGui::StyleColorsDark(&style);
            break;
        case 1:
            ImGui::StyleColorsLight(&style);
            break;
        default:
            ImGui::StyleColorsClassic(&style);
            break;
    }
}
}  // namespace

void SkinTest::OnGUI() {
    if (!ImGui::GetCurrentContext()) return;
    for (int i = 0; i < Windows; ++i) Window(i);
}

void SkinTest::Window(int index) {
    ImGuiStyle& style = ImGui::GetStyle();
    // A full copy, because GetStyle returns the live style and ApplyLook overwrites it; without
    // the restore at the end, later panels would take on this look.
    const ImGuiStyle saved = style;
    ApplyLook(index, style);
    const Engine::Rect& r = WindowRects[static_cast<size_t>(index)];
    // Applied only when ImGui has no stored placement for the window, so a dragged window stays
    // where it was put.
    ImGui::SetNextWindowPos({r.x, r.y}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({r.width, r.height}, ImGuiCond_FirstUseEver);
    char title[32];
    std::snprintf(title, sizeof title, "Skin %d", index + 1);
    if (ImGui::Begin(title)) {
        ImGui::Button("Button");
        ImGui::Checkbox("Toggle", &Toggle);
        ImGui::SliderFloat("Slider", &Slider, 0.0f, 1.0f);
        ImGui::InputText("Text", TextField.data(), TextField.size());
        if (ImGui::BeginChild("Scroll", {0, 0}, true)) {
            for (int i = 0; i < ListItems; ++i) {
                char item[24];
                std::snprintf(item, sizeof item, "Item %d", i + 1);
                ImGui::Checkbox(item, &ListChecks[static_cast<size_t>(i)]);
            }
        }
        // ImGui needs EndChild even after BeginChild returned false, just as End is needed for a
        // collapsed window.
        ImGui::EndChild();
    }
    ImGui::End();
    style = saved;
}
