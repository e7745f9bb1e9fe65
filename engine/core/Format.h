// Text formatting with indexed placeholders ("{0} of {1}"), the form the game's messages use.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// The text form of a value inside a message: integers in decimal, floats in shortest
// round-trip form, booleans as True/False, texts as they are.
template <typename T>
std::string ToText(const T& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<D, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if constexpr (std::is_enum_v<D>) {
            return std::to_string(static_cast<std::underlying_type_t<D>>(value));
        } else {
            return std::to_string(value);
        }
    } else if constexpr (std::is_floating_point_v<D>) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, res.ptr);
    } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        return value.ToString();
    }
}

std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args);

// Format("pool {0} exceeds {1}", name, count). "{{" and "}}" are literal braces; a placeholder
// with no matching argument is left as it stands.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::vector<std::string> texts;
    texts.reserve(sizeof...(Args));
    (texts.push_back(ToText(args)), ...);
    return FormatIndexed(pattern, texts);
}

}  // namespace Engine
