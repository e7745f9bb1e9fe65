/*
 * Flips the help panel on a key press and draws it in the bottom left corner, with a checkbox that
 * writes straight into the current camera mode.
 */
#include "game/camera/demo/HelpScreen.h"

#include <imgui.h>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "game/camera/modes/CameraMode.h"
#include "game/camera/rig/CameraManager.h"

namespace Game::Character::Demo {

void HelpScreen::Update() {
    if (Engine::Input::GetKeyDown(ToggleKey)) Shown = !Shown;
}

void HelpScreen::OnGUI() {
    if (!Shown || !ImGui::GetCurrentContext()) return;
    const float h = static_cast<float>(Engine::Screen::Height());
    // The pivot 0, 1 pins the window's lower left corner, so the panel grows upward and to the
    // right with its text.
    ImGui::SetNextWindowPos({10.0f, h - 10.0f}, ImGuiCond_Always, {0.0f, 1.0f});
    ImGui::Begin("Help", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::TextUnformatted(Text.c_str());
    CameraManager* rig = CameraManager::Instance();
    // Looked up anew each frame, so the box follows a change of mode and is left out without a rig
    // or a mode.
    if (Modes::CameraMode* mode = rig ? rig->GetCurrentCameraMode() : nullptr)
        ImGui::Checkbox("Live configuration", &mode->EnableLiveGUI);
    ImGui::End();
}

}  // namespace Game::Character::Demo
