// Object templates: named builders of object hierarchies, their prototypes and copies.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace Engine {

struct TemplateDef {
    std::string name;
    std::function<void(SceneObject& root)> build;
};

class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    // Registers a builder under a name for the whole run (a later one of the same name replaces
    // it). The builder gets the root object, already named, and adds what it needs.
    static void Register(std::string name, Builder builder);
    static bool Exists(std::string_view name);
    static std::vector<std::string> Names();
    // The prototype of the template in the current world: an object that never runs, whose
    // components can be read. Built on first use; null for an unknown name.
    static SceneObject* Get(std::string_view name);
};

// A copy of a template's prototype (or of an object built from a template), named after the
// original with "(Clone)" appended, in the active scene unless a parent is given.
SceneObject* Instantiate(const SceneObject& original);
SceneObject* Instantiate(const SceneObject& original, Transform* parent,
                         bool instantiateInWorldSpace = false);
SceneObject* Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent = nullptr);

// Copies the component's object and gives the matching component of the copy.
template <typename T>
T* Instantiate(const T& original) {
    return static_cast<T*>(InstantiateComponent(original, nullptr, nullptr, nullptr));
}
template <typename T>
T* Instantiate(const T& original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, &position, &rotation, parent));
}
Component* InstantiateComponent(const Component& original, const Vector3* position,
                                const Quaternion* rotation, Transform* parent);

// Destruction at the end of the frame (after the delay in scaled seconds, when given).
void Destroy(Object* object, float delay = 0.0f);
// Destruction now, for tools and tests.
void DestroyImmediate(Object* object);
// Moves a root object (or the root of the given object) to the scene that survives loads.
void DontDestroyOnLoad(SceneObject* object);

}  // namespace Engine
