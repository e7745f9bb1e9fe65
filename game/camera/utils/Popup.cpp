/*
 * Draws a button and its popup list, and reports a pick once the ImGui scopes are closed.
 */
#include "game/camera/utils/Popup.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace Game::Character::Utils {

const unsigned Popup::popupListHash = ImHashStr("PopupList");

bool Popup::List(std::string_view id, const std::vector<std::string>& entries, int& selected,
                 const std::function<void(int)>& onSelected) {
    constexpr float EntryHeight = 20.0f;
    ImGui::PushID(static_cast<int>(popupListHash));
    // The caller's id keeps the "list" popups of several lists apart. OpenPopup and BeginPopup
    // must both run inside it to mean the same popup.
    ImGui::PushID(id.data(), id.data() + id.size());
    // An index outside the entries shows "-" instead of reading past the list.
    const bool valid = selected >= 0 && selected < static_cast<int>(entries.size());
    if (ImGui::Button(valid ? entries[static_cast<size_t>(selected)].c_str() : "-"))
        ImGui::OpenPopup("list");
    bool picked = false;
    if (ImGui::BeginPopup("list")) {
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            if (ImGui::Selectable(entries[static_cast<size_t>(i)].c_str(), i == selected, 0,
                                  {0.0f, EntryHeight})) {
                selected = i;
                picked = true;
            }
        }
        ImGui::EndPopup();
    }
    ImGui::PopID();
    ImGui::PopID();
    // Called after the popup and ids are closed, so the callback can draw its own controls without
    // inheriting them; selected is already updated.
    if (picked && onSelected) onSelected(selected);
    return picked;
}

}  // namespace Game::Character::Utils
