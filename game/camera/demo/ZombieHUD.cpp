/*
 * Draws the kill counts and their icon at a fixed distance from the right edge; the counts rise
 * through calls such as the one in Zombie::OnDie.
 */
#include "game/camera/demo/ZombieHUD.h"

#include <imgui.h>

#include "engine/device/Screen.h"
#include "engine/ui/GUI.h"

namespace Game::Character::Demo {

Engine::Ref<ZombieHUD> ZombieHUD::instance;

void ZombieHUD::Awake() {
    instance = this;
}

void ZombieHUD::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void ZombieHUD::OnGUI() {
    const float w = static_cast<float>(Engine::Screen::Width());
    // The icon spans w - 330 to w - 282, 12 pixels short of the tally at w - 270. It is drawn
    // ahead of the context check, so it shows even without ImGui.
    if (Texture) Engine::GUI::DrawTexture(Engine::Rect(w - 330.0f, 10.0f, 48.0f, 48.0f), Texture);
    if (!ImGui::GetCurrentContext()) return;
    ImGui::SetNextWindowPos({w - 270.0f, 10.0f});
    // With NoInputs the tally does not catch the mouse.
    ImGui::Begin("Kills", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings);
    // Kills, not the enemies about.
    ImGui::Text("Zombies killed: %d", zombies);
    ImGui::Text("Worms killed: %d", worms);
    ImGui::End();
}

}  // namespace Game::Character::Demo
