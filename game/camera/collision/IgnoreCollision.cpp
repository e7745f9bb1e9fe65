/*
 * Tells whether a pass-through marker applies right now, by looking up the kind of the rig's
 * active mode in the marker's list.
 */
#include "game/camera/collision/IgnoreCollision.h"

#include <algorithm>

#include "game/camera/rig/CameraManager.h"

namespace Game::Character::Collision {

bool IgnoreCollision::IsWorkingForCurrentCamera() const {
    if (NeededCameraMods.empty()) return true;
    const CameraManager* rig = CameraManager::Instance();
    const Modes::CameraMode* mode = rig ? rig->GetCurrentCameraMode() : nullptr;
    // Without a rig or an active mode, a marker that lists kinds does not apply.
    return mode && std::find(NeededCameraMods.begin(), NeededCameraMods.end(), mode->Type()) !=
                       NeededCameraMods.end();
}

}  // namespace Game::Character::Collision
