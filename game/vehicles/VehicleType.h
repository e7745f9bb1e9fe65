// The kinds of drivable vehicles; the player interaction, control panels and quests branch on it.
#pragma once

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

}  // namespace Game::Vehicle
