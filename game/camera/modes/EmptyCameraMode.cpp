/*
 * Aims the camera once in Init and then leaves it alone, adding no per-frame work of its own to
 * the base mode.
 */
#include "game/camera/modes/EmptyCameraMode.h"

#include "game/camera/config/CameraConfigs.h"

namespace Game::Character::Modes {

void EmptyCameraMode::Init() {
    CameraMode::Init();
    if (Engine::Camera* camera = ViewCamera.Get()) camera->GetTransform().LookAt(cameraTarget);
    config = GetComponent<EmptyConfig>();
}

}  // namespace Game::Character::Modes
