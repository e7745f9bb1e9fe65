// Rows of the immediate-mode parameter window: a label labelMaxWidth pixels wide, then the
// control. Each returns whether the value changed. Only inside OnGUI.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Game::Character::Utils {

class GUIUtils {
public:
    static inline float labelMaxWidth = 130.0f;

    // The value is kept inside [min, max].
    static bool SliderEdit(std::string_view label, float min, float max, float& value);
    static bool SliderEdit(std::string_view label, int min, int max, int& value);
    static bool Toggle(std::string_view label, bool& value);
    static bool Selection(std::string_view label, const std::vector<std::string>& labels,
                          int& index);
    // An enumeration by its value names, listed in value order from 0.
    template <typename E>
    static bool EnumSelection(std::string_view label, std::span<const std::string> names,
                              E& value) {
        int index = static_cast<int>(value);
        if (!Selection(label, std::vector<std::string>(names.begin(), names.end()), index))
            return false;
        value = static_cast<E>(index);
        return true;
    }
    static bool String(std::string_view label, std::string& text);
    static bool Vector2(std::string_view label, Engine::Vector2& v);
    static bool Vector3(std::string_view label, Engine::Vector3& v);
    // A gap of the given height in pixels with the label, then a rule.
    static void Separator(std::string_view label, float height);
};

}  // namespace Game::Character::Utils
