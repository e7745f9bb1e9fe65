/*
 * Measures frame times in Update and draws them in OnGUI as a label and a graph. Each frame goes
 * into a ring of the last GraphFrames times and into a running count, from which the rate is
 * renewed about once a second. Both use unscaled time, so slowing the game does not change the
 * readings. With DebugMode off neither method does anything.
 */
#include "game/core/debug/DebugController.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/ui/UIFonts.h"
#include "game/controls/panels/Controls.h"

namespace {
constexpr ImU32 Green = IM_COL32(0, 255, 0, 255);
}  // namespace

void DebugController::Start() {
    DebugMode = Engine::Debug::IsDebugBuild();
}

void DebugController::Update() {
    if (!DebugMode) return;
    const float dt = Engine::Time::UnscaledDeltaTime();
    frameTimes[static_cast<size_t>(next)] = dt;
    next = (next + 1) % GraphFrames;
    _timeFps += dt;
    ++_framesCount;
    if (_timeFps > CountPeriod) {
        // Divided by the time really gathered, not by CountPeriod: 34 frames of 0.03 s make 1.02
        // s, hence 33.3.
        _fps = static_cast<float>(_framesCount) / _timeFps;
        _timeFps = 0.0f;
        _framesCount = 0;
    }
}

std::string DebugController::Label() const {
    char text[160];
    if (!AdvancedMode) {
        // To the nearest whole number, halves to the even one.
        std::snprintf(text, sizeof text, "%.0f", std::nearbyint(_fps));
        return text;
    }
    std::snprintf(text, sizeof text,
                  "%.0f fps \n XInput: %.2f \n YInput: %.2f \nScreen: %dx%d DPI: %.0f", _fps,
                  ::Controls::GetAxis("Horizontal"), ::Controls::GetAxis("Vertical"),
                  Engine::Screen::Width(), Engine::Screen::Height(), Engine::Screen::Dpi());
    return text;
}

void DebugController::OnGUI() {
    if (!DebugMode || !ImGui::GetCurrentContext()) return;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    ImFont* font = Engine::UIFonts::ForSize(FontSize);
    const std::string text = Label();
    // At the top left of a label across the screen a fiftieth of its height tall, which the
    // large text runs out of downwards.
    draw->AddText(font, FontSize, {0.0f, 0.0f}, Green, text.c_str());
    // Beside the count, above what the HUD shows at the top left.
    const ImVec2 size = font->CalcTextSizeA(FontSize, 1e9f, 0.0f, text.c_str());
    // The graph starts 16 pixels right of the measured text, so the wider advanced label moves it
    // along.
    DrawGraph(size.x + 16.0f, 4.0f);
}

void DebugController::DrawGraph(float left, float top) const {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const float width = 360.0f, height = 90.0f;
    const ImVec2 min{left, top}, max{left + width, top + height};
    draw->AddRectFilled(min, max, IM_COL32(0, 0, 0, 150));
    // Screen y grows downwards, so longer frames are subtracted from the bottom: 25 ms lies 45
    // pixels up, and 80 ms is held at the top edge.
    auto yOf = [&](float ms) { return max.y - std::min(ms, GraphCeiling) / GraphCeiling * height; };
    // The times of 60 and 30 frames per second.
    for (float ms : {1000.0f / 60.0f, 1000.0f / 30.0f})
        draw->AddLine({min.x, yOf(ms)}, {max.x, yOf(ms)}, IM_COL32(255, 255, 255, 70));
    ImVec2 points[GraphFrames];
    for (int i = 0; i < GraphFrames; ++i) {
        // Starting at next walks from oldest to newest; slots not yet filled are 0 and lie on the
        // bottom line.
        const float ms = frameTimes[static_cast<size_t>((next + i) % GraphFrames)] * 1000.0f;
        points[i] = {min.x + width * static_cast<float>(i) / (GraphFrames - 1), yOf(ms)};
    }
    draw->AddPolyline(points, GraphFrames, Green, ImDrawFlags_None, 2.0f);
    char caption[48];
    // The newest time is just behind next; adding GraphFrames keeps the index from going negative,
    // so next 0 gives 119.
    const float last = frameTimes[static_cast<size_t>((next + GraphFrames - 1) % GraphFrames)];
    std::snprintf(caption, sizeof caption, "frame %.1f ms", last * 1000.0f);
    draw->AddText(Engine::UIFonts::ForSize(22.0f), 22.0f, {min.x + 6.0f, min.y + 4.0f},
                  IM_COL32(255, 255, 255, 220), caption);
}
