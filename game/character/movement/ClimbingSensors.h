// The hero's wall feelers: two rays straight ahead, from about the knees and from about the
// head. Both on a wall: there is a wall to cling to; only the lower one: the top is at hand. A
// wall stays felt through short gaps, and the feelers rest for a while after a jump off a wall.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"

namespace Game::Character::CharacterController {

class ClimbingSensors : public Engine::Component {
public:
    // [Units: metres] [Limits: > 0] length of both rays.
    float RaycastLength = 1.0f;
    bool DrawDebug = false;
    Engine::Ref<Engine::Transform> TopPoint;
    Engine::Ref<Engine::Transform> BottomPoint;
    // Its forward is the rays' direction.
    Engine::Ref<Engine::Transform> playerTransform;
    // The layers of walls to climb.
    Engine::LayerMask HookLayerMask;
    // [Limits: >= 0] checks without the wall that still count as on it.
    int maxNoWallTick = 10;
    // [Units: seconds] the feelers rest this long after a jump off a wall.
    float disableTime = 1.0f;

    void CheckWall(bool& hasWall, bool& shouldClimbToTop);
    void DisableSensorsForJumpOffTheWall();
    void EnableSensors() { disabled = false; }
    bool Disabled() const { return disabled; }
    int GraceTicksUsed() const { return timer; }

    bool CallOperation(std::string_view name, const Engine::OperationArg& arg) override;

private:
    bool prevHasWall = false;
    int timer = 0;
    bool disabled = false;
    float lastCheckTime = 0.0f;
};

}  // namespace Game::Character::CharacterController
