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
    if (!instance) instance = this;  // a second one never replaces the first
    if (!ViewCamera) ViewCamera = GetComponent<Engine::Camera>();
    if (!ViewCamera) ViewCamera = Engine::Camera::Main();
}
