// The kinds of camera modes: each mode reports its own, and the rig holds at most one per kind.
#pragma once

#include <array>
#include <string_view>

namespace Game::Character::Modes {

enum class Type : int {
    ThirdPerson = 0,
    ThirdPersonVehicle = 1,
    RTS = 2,
    RPG = 3,
    LookAt = 4,
    Orbit = 5,
    Dead = 6,
    FPS = 7,
    Debug = 8,
    None = 9,
    Shop = 10,
    Fly = 11,
    ThirdPersonBig = 12,
};

inline constexpr int TypeCount = 13;

// The value names, in value order.
inline constexpr std::array<std::string_view, TypeCount> TypeNames = {
    "ThirdPerson",   "ThirdPersonVehicle",
    "RTS",           "RPG",
    "LookAt",        "Orbit",
    "Dead",          "FPS",
    "Debug",         "None",
    "Shop",          "Fly",
    "ThirdPersonBig"};

inline std::string_view TypeName(Type type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < TypeCount ? TypeNames[static_cast<size_t>(i)] : std::string_view("?");
}

}  // namespace Game::Character::Modes
