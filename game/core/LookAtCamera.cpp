/*
 * Turns the object each frame towards the camera that was main at start.
 */
#include "game/core/LookAtCamera.h"

void LookAtCamera::Start() {
    mainCamera = Engine::Camera::Main();
}

void LookAtCamera::Update() {
    if (Engine::Camera* camera = mainCamera.Get()) GetTransform().LookAt(camera->GetTransform());
}
