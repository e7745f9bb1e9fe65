// The input slots of a frame, the groups that switch them and the input presets.
#pragma once

#include <cstdint>

namespace Game::Character::Input {

// The slot index is the value.
enum class InputType : int32_t {
    Pan = 0,
    Zoom = 1,
    Rotate = 2,
    Move = 3,
    Reset = 4,
    Aim = 5,
    Fire = 6,
    Crouch = 7,
    Walk = 8,
    Sprint = 9,
    Jump = 10,
    Die = 11,
    WaypointPos = 12,
    ShootRope = 13,
    MeleeArm = 14,
    MeleeFoot = 15,
    Fly = 16,
    Action = 17,
    // The count marker; it still has a slot.
    InputLast = 18,
};

inline constexpr int InputCount = 19;

// CameraMove: slots 0 to 5 (Pan to Aim); Character: 6 to 17 (Fire to Action); All: every slot.
enum class InputGroup : int32_t { CameraMove = 0, Character = 1, All = 2, None = 3 };

enum class InputPreset : int32_t {
    ThirdPerson = 0,
    RTS = 1,
    RPG = 2,
    Orbit = 3,
    FPS = 4,
    Custom = 5
};

}  // namespace Game::Character::Input
