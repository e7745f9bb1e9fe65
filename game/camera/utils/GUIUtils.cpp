/*
 * Draws labelled parameter rows with ImGui. Most controls edit a copy, and Changed writes it back
 * only when it differs; the text field edits its string in place. A Row at the start of a control
 * function places the label and keeps its id pushed until the function returns. That lets the
 * controls share the hidden name "##value", but rows in the same id scope need different labels.
 */
#include "game/camera/utils/GUIUtils.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>

namespace Game::Character::Utils {

namespace {
// The label, then the control's place on the same row; the control's id is the label's.
class Row {
public:
    explicit Row(std::string_view label) {
        // Begin and end pointers are passed because a string_view need not end in a zero
        // character.
        ImGui::PushID(label.data(), label.data() + label.size());
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(label.data(), label.data() + label.size());
        ImGui::SameLine(GUIUtils::labelMaxWidth);
        // In ImGui a tiny negative width stretches the control to the right edge.
        ImGui::SetNextItemWidth(-FLT_MIN);
    }
    // Runs when the control function returns, so the Row must be a named local; a temporary would
    // pop the id before the control is drawn.
    ~Row() { ImGui::PopID(); }
    // A copy would pop the same id a second time.
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
};

// Compares values instead of using ImGui's result, so a correction made without user input is
// reported as well.
template <typename T>
bool Changed(T& value, const T& edited) {
    if (edited == value) return false;
    value = edited;
    return true;
}
}  // namespace

bool GUIUtils::SliderEdit(std::string_view label, float min, float max, float& value) {
    Row row(label);
    // std::clamp requires its lower bound not to exceed the upper, so the limits are ordered first
    // and may be given reversed. A value of 12 with limits 0 and 10 becomes 10 and is reported as
    // changed even if nobody touched the slider.
    float v = std::clamp(value, std::min(min, max), std::max(min, max));
    ImGui::SliderFloat("##value", &v, min, max, "%.3f", ImGuiSliderFlags_AlwaysClamp);
    return Changed(value, v);
}

bool GUIUtils::SliderEdit(std::string_view label, int min, int max, int& value) {
    Row row(label);
    int v = std::clamp(value, std::min(min, max), std::max(min, max));
    ImGui::SliderInt("##value", &v, min, max, "%d", ImGuiSliderFlags_AlwaysClamp);
    return Changed(value, v);
}

bool GUIUtils::Toggle(std::string_view label, bool& value) {
    Row row(label);
    bool v = value;
    ImGui::Checkbox("##value", &v);
    return Changed(value, v);
}

bool GUIUtils::Selection(std::string_view label, const std::vector<std::string>& labels,
                         int& index) {
    Row row(label);
    // An index outside the list shows an empty preview and stays as it is until an entry is
    // picked.
    const bool inRange = index >= 0 && index < static_cast<int>(labels.size());
    int v = index;
    if (ImGui::BeginCombo("##value", inRange ? labels[static_cast<size_t>(index)].c_str() : "")) {
        for (int i = 0; i < static_cast<int>(labels.size()); ++i)
            if (ImGui::Selectable(labels[static_cast<size_t>(i)].c_str(), i == index)) v = i;
        ImGui::EndCombo();
    }
    return Changed(index, v);
}

bool GUIUtils::String(std::string_view label, std::string& text) {
    Row row(label);
    // The imgui_stdlib overload resizes the string as the user types, so no copy or fixed buffer
    // is needed.
    return ImGui::InputText("##value", &text);
}

bool GUIUtils::Vector2(std::string_view label, Engine::Vector2& v) {
    Row row(label);
    // ImGui edits adjacent floats, hence the array; the vector is written back whole.
    float xy[2] = {v.x, v.y};
    ImGui::InputFloat2("##value", xy, "%.3f");
    return Changed(v, Engine::Vector2(xy[0], xy[1]));
}

bool GUIUtils::Vector3(std::string_view label, Engine::Vector3& v) {
    Row row(label);
    float xyz[3] = {v.x, v.y, v.z};
    ImGui::InputFloat3("##value", xyz, "%.3f");
    return Changed(v, Engine::Vector3(xyz[0], xyz[1], xyz[2]));
}

void GUIUtils::Separator(std::string_view label, float height) {
    const float text = label.empty() ? 0.0f : ImGui::GetTextLineHeight();
    // The label's line counts towards the height: 30 pixels with a 13 pixel line leave a spacer of
    // 17. A height smaller than the line gives a spacer of zero.
    ImGui::Dummy({0.0f, std::max(0.0f, height - text)});
    if (!label.empty()) ImGui::TextUnformatted(label.data(), label.data() + label.size());
    ImGui::Separator();
}

}  // namespace Game::Character::Utils
