/*
 * Hands out the scene's camera rig through one static reference, filled when a rig wakes or, if
 * asked before that, by searching the current world.
 */
#include "game/camera/CameraManager.h"

#include "engine/core/World.h"

Engine::Ref<CameraManager> CameraManager::instance;

CameraManager* CameraManager::Instance() {
    if (!instance) {
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<CameraManager>();
    }
    return instance.Get();
}

void CameraManager::Awake() {
    instance = this;  // the newest one is the registered one
    // A camera set in the scene wins over one on this object, and that over the main camera.
    if (!ViewCamera) ViewCamera = GetComponent<Engine::Camera>();
    if (!ViewCamera) ViewCamera = Engine::Camera::Main();
}
