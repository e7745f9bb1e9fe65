#include "game/core/util/LookAtCamera.h"

#include "game/camera/rig/CameraManager.h"

void LookAtCamera::Start() {
    // The rig's game camera; a scene without a rig has only its main camera to face.
    CameraManager* rig = CameraManager::Instance();
    mainCamera = rig && rig->ViewCamera ? rig->ViewCamera.Get() : Engine::Camera::Main();
}

void LookAtCamera::Update() {
    if (Engine::Camera* camera = mainCamera.Get()) GetTransform().LookAt(camera->GetTransform());
}
