// Development aids of the camera framework: assertions and log lines, the centre of an object's
// meshes, and null-safe switches of visibility, activity and colliders.
#pragma once

#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Math.h"

namespace Engine {
class Object;
class SceneObject;
}  // namespace Engine

namespace Game::Character::Utils {

class Debug {
public:
    // Logs the error "Assert! " + message when the condition is false.
    static void Assert(bool condition, std::string_view message);
    static void Log(std::string_view message);
    template <typename... Args>
    static void Log(std::string_view pattern, const Args&... args) {
        Log(Engine::Format(pattern, args...));
    }

    // Mean of the bounds centres of the mesh renderers below the object; else the centre of its
    // skinned mesh; else its position.
    static Engine::Vector3 GetCentroid(const Engine::SceneObject& obj);
    // Switches every mesh and skinned mesh renderer below the object.
    static void SetVisible(Engine::SceneObject& obj, bool status, bool includeInactive);
    static bool IsActive(const Engine::SceneObject* obj);
    static void SetActive(Engine::SceneObject* obj, bool status);
    // Children first, then the object.
    static void SetActiveRecursively(Engine::SceneObject* obj, bool status);
    // Every collider below the object.
    static void EnableCollider(Engine::SceneObject& obj, bool status);
    // Deferred destruction, as everything is destroyed in play; the asset flag has no meaning
    // here.
    static void Destroy(Engine::Object* obj, bool allowDestroyingAssets = false);
    static void ClearLog() {}
};

}  // namespace Game::Character::Utils
