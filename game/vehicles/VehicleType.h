// The kinds of drivable vehicles, the names of their models and their door sides; the player
// interaction, control panels and quests branch on the kind, the in-game log shows the name.
#pragma once

#include <array>
#include <string_view>

namespace Game::Vehicle {

enum class VehicleType : int {
    None = -1,
    Car = 0,
    Any = 1,
    Motorbike = 2,
    Bicycle = 3,
    Tank = 4,
    Copter = 5,
    Boat = 6,
    Plane = 7,
    Mech = 8,
};

enum class VehicleDoor : int {
    LeftDoor = 0,
    RightDoor = 1,
};

enum class VehicleList : int {
    None = 0,
    F80Guard = 1,
    Pregunta = 2,
    Alpine = 3,
    SteelSnake = 4,
    ZBird = 5,
    Arancione = 6,
    SkyRay = 7,
    Cervo = 8,
    Bike = 9,
    MamasCar = 10,
    Jeep = 11,
    Van = 12,
    Universal = 13,
    Ambulance = 14,
    Police = 15,
    Helicopter = 16,
    MotoCrosser = 17,
    ShadowFighter = 18,
    RateSpacer = 19,
    Avalanche = 20,
    Longcarr = 21,
    Hammster = 22,
    Taxi = 23,
    Bigfoot = 24,
    Spider = 25,
    Steam = 26,
    Skull = 27,
    NimbusOver9K = 28,
    HoneyBadger = 29,
};

// The value names, in value order: what the log shows when the player gets in.
inline constexpr std::array<std::string_view, 30> VehicleListNames = {
    "None",          "F80Guard",   "Pregunta",  "Alpine",   "SteelSnake",   "ZBird",
    "Arancione",     "SkyRay",     "Cervo",     "Bike",     "MamasCar",     "Jeep",
    "Van",           "Universal",  "Ambulance", "Police",   "Helicopter",   "MotoCrosser",
    "ShadowFighter", "RateSpacer", "Avalanche", "Longcarr", "Hammster",     "Taxi",
    "Bigfoot",       "Spider",     "Steam",     "Skull",    "NimbusOver9K", "HoneyBadger"};

inline std::string_view VehicleListName(VehicleList name) {
    const int i = static_cast<int>(name);
    return i >= 0 && i < static_cast<int>(VehicleListNames.size())
               ? VehicleListNames[static_cast<size_t>(i)]
               : std::string_view("None");
}

}  // namespace Game::Vehicle
