// The "Live GUI" window: every parameter of the shown modes with an editor of its kind, and the
// transition lengths. Drawn only in debug builds, while the active mode asks for it.
#include "game/camera/config/Config.h"

#ifndef NDEBUG
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "game/camera/rig/CameraManager.h"
#include "game/camera/utils/GUIUtils.h"
#endif

namespace Game::Character {

#ifndef NDEBUG
namespace {
using Utils::GUIUtils;

// One editor row for the parameter; true when it changed it.
bool Edit(const std::string& key, Param& param) {
    switch (param.Type()) {
        case ConfigValue::Bool:
            return GUIUtils::Toggle(key, static_cast<BoolParam&>(param).value);
        case ConfigValue::Range: {
            auto& r = static_cast<RangeParam&>(param);
            return GUIUtils::SliderEdit(key, r.min, r.max, r.value);
        }
        case ConfigValue::Vector3:
            return GUIUtils::Vector3(key, static_cast<Vector3Param&>(param).value);
        case ConfigValue::Vector2:
            return GUIUtils::Vector2(key, static_cast<Vector2Param&>(param).value);
        case ConfigValue::String:
            return GUIUtils::String(key, static_cast<StringParam&>(param).value);
        case ConfigValue::Selection: {
            auto& s = static_cast<SelectionParam&>(param);
            return GUIUtils::Selection(key, s.value, s.index);
        }
    }
    return false;
}

// Swaps the rig's skin in for the window and back.
class Skin {
public:
    Skin() {
        CameraManager* rig = CameraManager::Instance();
        if (!rig || !rig->GuiSkin) return;
        saved = ImGui::GetStyle();
        ImGui::GetStyle() = *rig->GuiSkin;
        active = true;
    }
    ~Skin() {
        if (active) ImGui::GetStyle() = saved;
    }
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

private:
    ImGuiStyle saved;
    bool active = false;
};
}  // namespace

void Config::DrawLiveGUI() {
    if (!ImGui::GetCurrentContext()) return;
    const float screenW = static_cast<float>(Engine::Screen::Width());
    const float screenH = static_cast<float>(Engine::Screen::Height());
    const float w = std::min(WindowSize.x, screenW);
    const float h = std::min(WindowSize.y, screenH);
    Skin skin;
    // The window stays where it is put: top right, WindowPos away from the corner.
    ImGui::SetNextWindowPos({screenW - w - WindowPos.x, WindowPos.y});
    ImGui::SetNextWindowSize({w, h});
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (!ImGui::Begin("Live GUI###0", nullptr, flags)) {
        ImGui::End();
        return;
    }
    ImGui::BeginChild("scroll");

    std::vector<std::string> shown{"All"};
    for (const auto& [mode, set] : Params) shown.push_back(mode);
    if (modeIndex >= static_cast<int>(shown.size())) modeIndex = 0;
    GUIUtils::Selection("Show modes", shown, modeIndex);

    for (size_t m = 0; m < Params.Count(); ++m) {
        if (modeIndex != 0 && static_cast<size_t>(modeIndex) != m + 1) continue;
        auto& [mode, set] = Params.At(m);
        GUIUtils::Separator(mode, 23.0f);
        ImGui::PushID(mode.c_str());
        // An edit stores at once; the rest of that mode waits for the next frame.
        for (auto& [key, param] : set)
            if (Edit(key, *param)) break;
        ImGui::PopID();
    }

    if (Params.Count() > 1) {
        if (!showTransitions) GUIUtils::Separator("", 1.0f);
        GUIUtils::Toggle("Show transitions", showTransitions);
        if (showTransitions) {
            GUIUtils::Separator("Transitions", 23.0f);
            ImGui::PushID("Transitions");
            for (auto& [mode, seconds] : Transitions)
                if (GUIUtils::SliderEdit(mode, 0.0f, 2.0f, seconds)) break;
            ImGui::PopID();
        }
    }
    scrolling.y = ImGui::GetScrollY();
    ImGui::EndChild();
    ImGui::End();
}
#else
void Config::DrawLiveGUI() {}
#endif

}  // namespace Game::Character
