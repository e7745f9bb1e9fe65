#include "game/character/movement/ClimbingSensors.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Game::Character::CharacterController {

void ClimbingSensors::CheckWall(bool& hasWall, bool& shouldClimbToTop) {
    // A check long after the last one knows nothing of the wall seen then.
    if (Engine::Time::GetTime() - lastCheckTime > 0.5f) prevHasWall = false;
    if (disabled) {
        hasWall = shouldClimbToTop = false;
        prevHasWall = false;
        return;
    }
    const Engine::Transform* top = TopPoint.Get();
    const Engine::Transform* bottom = BottomPoint.Get();
    const Engine::Transform* player = playerTransform.Get();
    const Engine::Vector3 ahead = player ? player->Forward() : GetTransform().Forward();
    const bool topHit =
        top && Engine::Physics::Raycast(top->Position(), ahead, RaycastLength, HookLayerMask);
    const bool bottomHit =
        bottom && Engine::Physics::Raycast(bottom->Position(), ahead, RaycastLength, HookLayerMask);
    hasWall = topHit && bottomHit;
    shouldClimbToTop = bottomHit && !topHit;
    if (!hasWall && prevHasWall) {
        // The count is only cleared once the grace is used up, not when the wall is seen again.
        if (timer < maxNoWallTick) {
            ++timer;
            hasWall = true;
        } else {
            hasWall = false;
            timer = 0;
        }
    }
    prevHasWall = hasWall;
    lastCheckTime = Engine::Time::GetTime();
}

void ClimbingSensors::DisableSensorsForJumpOffTheWall() {
    disabled = true;
    Invoke("EnableSensors", disableTime);
}

bool ClimbingSensors::CallOperation(std::string_view name, const Engine::OperationArg&) {
    if (name != "EnableSensors") return false;
    EnableSensors();
    return true;
}

}  // namespace Game::Character::CharacterController
