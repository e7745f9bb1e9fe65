/*
 * Finds or creates the camera root and keeps a reference to it, so later calls skip the search by
 * name. Once that reference no longer resolves, the next call searches or creates again.
 */
#include "game/camera/utils/CameraInstance.h"

#include "engine/core/World.h"

namespace Game::Character::Utils {

Engine::Ref<Engine::SceneObject> CameraInstance::cameraRoot;

Engine::SceneObject* CameraInstance::GetCameraRoot() {
    if (Engine::SceneObject* root = cameraRoot.Get()) return root;
    if (!Engine::World::CurrentOrNull()) return nullptr;
    Engine::SceneObject* root = Engine::SceneObject::Find(RootName);
    if (!root) root = Engine::SceneObject::Create(RootName);
    cameraRoot = root;
    return root;
}

}  // namespace Game::Character::Utils
