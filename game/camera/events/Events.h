// What a camera event volume does to the camera while the player is inside it.
#pragma once

namespace Game::Character::Events {

enum class EventType : int {
    // Plays a camera effect.
    Effect = 0,
    // Changes one parameter of the active mode's current set.
    ConfigParam = 1,
    // Switches the active mode's parameter set.
    ConfigMode = 2,
    // Remembers the active mode for a later change of its default set.
    LookAt = 3,
    // Sends a message by name to a scene object.
    CustomMessage = 4,
};

}  // namespace Game::Character::Events
