/*
 * Draws the demo window and carries out each click while drawing it. The camera row is built from
 * ModeButtons, limited to the modes the rig has, and its clicks go through SwitchMode, which other
 * code can call as well. The effect and enemy rows act directly on their managers and are left out
 * when those do not exist.
 */
#include "game/camera/demo/DemoMain.h"

#include <imgui.h>

#include <array>
#include <stdexcept>
#include <string>

#include "game/camera/demo/ZombieSpawner.h"
#include "game/camera/effects/CameraEffect.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/rig/CameraManager.h"
#include "game/controls/input/InputManager.h"

namespace Game::Character::Demo {

namespace {
using Input::InputPreset;

struct ModeButton {
    Modes::Type type;
    // The preset that drives the mode; the views that only watch keep the one in use.
    bool ownPreset;
    // Read only when ownPreset is true; in the other rows it has no effect.
    InputPreset preset;
};

// The order here is the order of the buttons. The size is written out, so adding or removing a row
// means changing the 10 too.
constexpr std::array<ModeButton, 10> ModeButtons{{
    {Modes::Type::ThirdPersonBig, false, InputPreset::ThirdPerson},
    {Modes::Type::ThirdPerson, true, InputPreset::ThirdPerson},
    {Modes::Type::FPS, true, InputPreset::FPS},
    {Modes::Type::RTS, true, InputPreset::RTS},
    {Modes::Type::RPG, true, InputPreset::RPG},
    {Modes::Type::Orbit, true, InputPreset::Orbit},
    {Modes::Type::LookAt, false, InputPreset::ThirdPerson},
    {Modes::Type::Dead, false, InputPreset::ThirdPerson},
    {Modes::Type::Debug, false, InputPreset::ThirdPerson},
    {Modes::Type::None, false, InputPreset::ThirdPerson},
}};

// The position is the effect's type: OnGUI casts the index to CameraEffects::Type, so "Yes" at
// index 3 creates type 3. Keep this order in step with that enum.
constexpr std::array<const char*, 7> EffectNames{"Explosion", "Stomp",    "Earthquake", "Yes",
                                                 "No",        "FireKick", "SprintShake"};

// The rig reports a missing mode by throwing std::out_of_range, which becomes false here; other
// exceptions pass through.
bool HasMode(const CameraManager& rig, Modes::Type type) {
    try {
        rig.GetCameraModeByType(type);
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}
}  // namespace

bool DemoMain::SwitchMode(Modes::Type type) {
    CameraManager* rig = CameraManager::Instance();
    // Checked before anything changes, so a refused mode leaves both the preset and the camera as
    // they were.
    if (!rig || !HasMode(*rig, type)) return false;
    for (const ModeButton& b : ModeButtons)
        if (b.type == type && b.ownPreset)
            if (Input::InputManager* hub = Input::InputManager::Instance())
                hub->SetInputPreset(b.preset);
    // The preset is already in place when the mode starts.
    rig->SetMode(type);
    return true;
}

void DemoMain::OnGUI() {
    // ImGui calls need a context, so without one nothing is drawn.
    if (!ImGui::GetCurrentContext()) return;
    ImGui::SetNextWindowPos({10.0f, 10.0f}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Camera demo", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    CameraManager* rig = CameraManager::Instance();
    const Modes::CameraMode* current = rig ? rig->GetCurrentCameraMode() : nullptr;
    ImGui::TextUnformatted("Camera");
    for (const ModeButton& b : ModeButtons) {
        if (!rig || !HasMode(*rig, b.type)) continue;
        const std::string label(Modes::TypeName(b.type));
        // Decided once, before the button: asking the rig again after a click could call
        // EndDisabled without its BeginDisabled.
        const bool on = current && current->Type() == b.type;
        if (on) ImGui::BeginDisabled();
        if (ImGui::Button(label.c_str())) SwitchMode(b.type);
        if (on) ImGui::EndDisabled();
        ImGui::SameLine();
    }
    // Ends the row, since the loop calls SameLine after the last button too.
    ImGui::NewLine();
    ImGui::TextUnformatted("Effects");
    if (Effects::EffectManager* effects = Effects::EffectManager::Instance())
        for (size_t i = 0; i < EffectNames.size(); ++i) {
            if (ImGui::Button(EffectNames[i]))
                if (Effects::CameraEffect* e =
                        effects->Create(static_cast<CameraEffects::Type>(static_cast<int>(i))))
                    e->Play();
            // No SameLine after the last effect, so the next heading starts on its own line.
            if (i + 1 < EffectNames.size()) ImGui::SameLine();
        }
    if (ZombieSpawner* spawner = ZombieSpawner::Instance()) {
        ImGui::TextUnformatted("Enemies");
        if (ImGui::Button("Zombie")) spawner->SpawnZombie();
        ImGui::SameLine();
        if (ImGui::Button("Worm")) spawner->SpawnWorm();
        ImGui::SameLine();
        // The checkbox edits this copy, and the spawner hears of it only in the frame it changes.
        bool hell = spawner->Hell();
        if (ImGui::Checkbox("Hell", &hell)) spawner->SpawnHell(hell);
    }
    // ImGui requires End after Begin whatever Begin returned, which is why that result is not
    // looked at.
    ImGui::End();
}

}  // namespace Game::Character::Demo
