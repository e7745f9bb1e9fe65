// The camera root object "GameCamera": the rig, its modes and its service components (input hub,
// on-screen controls, occluder fading) live under it.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"

namespace Game::Character::Utils {

class CameraInstance {
public:
    static constexpr const char* RootName = "GameCamera";

    // The stored root; else the scene object named RootName; else a new empty one of that name.
    // Null outside a running world.
    static Engine::SceneObject* GetCameraRoot();

    // The first T on the root or any object below it (inactive ones too); when there is none, a
    // new object `name` under the root with a new T.
    template <typename T>
    static T* CreateInstance(const std::string& name) {
        Engine::SceneObject* root = GetCameraRoot();
        if (!root) return nullptr;
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->GetTransform().SetParent(&root->GetTransform(), false);
        return o->AddComponent<T>();
    }

private:
    static Engine::Ref<Engine::SceneObject> cameraRoot;
};

}  // namespace Game::Character::Utils
