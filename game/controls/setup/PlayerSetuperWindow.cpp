/*
 * Lets a developer change the current body's set-up while the game runs. The checkboxes write
 * straight into the body's PlayerSetuperHelper, but nothing in the scene follows until the button
 * calls SetUpCurrentBody, which passes that helper to PlayerSetuper. The body is looked up again
 * on every drawn frame, so the window follows a change of body and keeps no pointer to an old one.
 */
#include "game/controls/setup/PlayerSetuperWindow.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/player/PlayerSetuperHelper.h"
#include "game/controls/setup/PlayerSetuper.h"

namespace Game::Tools {

using Game::Character::CharacterController::PlayerManager;
using Game::Character::CharacterController::PlayerSetuperHelper;

namespace {

// Null both when there is no current body and when the body has no helper; callers treat the two
// alike.
PlayerSetuperHelper* CurrentHelper(PlayerManager& players) {
    Engine::SceneObject* body = players.CurrentPlayerInstance();
    return body ? body->GetComponent<PlayerSetuperHelper>() : nullptr;
}

struct PanelName {
    ControlsType type;
    const char* name;
};
constexpr PanelName TransformPanels[] = {{ControlsType::Moto, "Moto"},
                                         {ControlsType::Car, "Car"},
                                         {ControlsType::Copter, "Copter"},
                                         {ControlsType::Mech, "Mech"},
                                         {ControlsType::Tank, "Tank"}};

void PanelToggle(PlayerSetuperHelper& helper, const PanelName& panel) {
    std::vector<ControlsType>& list = helper.TransformationControlsPanels;
    const auto it = std::find(list.begin(), list.end(), panel.type);
    bool offered = it != list.end();
    // The checkbox flips only the local flag and returns true only in the frame it is clicked. The
    // list is untouched until then, so the iterator found above is still valid for the erase, and
    // it is not the end iterator, because the flag was true before the click.
    if (!ImGui::Checkbox(panel.name, &offered)) return;
    if (offered)
        list.push_back(panel.type);
    else
        list.erase(it);
}

}  // namespace

bool PlayerSetuperWindow::SetUpCurrentBody() {
    PlayerManager* players = PlayerManager::Instance();
    if (!players) {
        Engine::Debug::LogWarning("Player set-up: the scene has no PlayerManager");
        return false;
    }
    PlayerSetuperHelper* helper = CurrentHelper(*players);
    if (!helper) {
        Engine::Debug::LogWarning("Player set-up: the current body has no PlayerSetuperHelper");
        return false;
    }
    // True means that a helper was found, not that everything was wired: both calls pass over
    // missing parts without reporting them.
    PlayerSetuper::SetUpManagers(*helper);
    PlayerSetuper::SetUpUI(*helper, players->GetDefaultHelper());
    return true;
}

void PlayerSetuperWindow::Update() {
    if (Engine::Input::GetKeyDown(ToggleKey)) Shown = !Shown;
}

void PlayerSetuperWindow::OnGUI() {
    // ImGui calls need a current context, so nothing is drawn without one.
    if (!Shown || !ImGui::GetCurrentContext()) return;
    // Applies on first use only, so the window can be dragged elsewhere afterwards.
    ImGui::SetNextWindowPos({340.0f, 60.0f}, ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("Player set-up", &Shown,
                      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        // ImGui requires End for every Begin, even when Begin returns false for a collapsed
        // window; each early return below therefore calls it too.
        ImGui::End();
        return;
    }
    PlayerManager* players = PlayerManager::Instance();
    PlayerSetuperHelper* helper = players ? CurrentHelper(*players) : nullptr;
    if (!helper) {
        ImGui::TextUnformatted("No body to set up");
        ImGui::End();
        return;
    }
    ImGui::Text("Body: %s", helper->GetSceneObject().Name().c_str());
    ImGui::Checkbox("Rope", &helper->Rope);
    ImGui::SameLine();
    ImGui::Checkbox("SuperFly", &helper->SuperFly);
    ImGui::SameLine();
    ImGui::Checkbox("SuperKick", &helper->SuperKick);
    ImGui::TextUnformatted("Transformation on");
    for (const PanelName& panel : TransformPanels) {
        PanelToggle(*helper, panel);
        ImGui::SameLine();
    }
    // Cancels the SameLine left by the last checkbox, so the button starts on its own row.
    ImGui::NewLine();
    if (ImGui::Button("Set up")) SetUpCurrentBody();
    ImGui::End();
}

}  // namespace Game::Tools
