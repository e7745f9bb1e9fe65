// Scene-object conveniences shared across the game.
#pragma once

#include <cstdint>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"

class ExtensionMethods {
public:
    // Null when the object or the component is missing or destroyed.
    template <typename T>
    static T* MyGetComponent(const Engine::SceneObject* object) {
        if (!Engine::IsUsable(object)) return nullptr;
        T* component = object->GetComponent<T>();
        return Engine::IsUsable(component) ? component : nullptr;
    }

    // Detaches each child at once and destroys it at the end of the frame, so a panel can be
    // refilled in the same frame.
    static void DestroyChildrens(Engine::Transform& transform);

    // The layer is taken modulo 32, as a shift count is.
    static bool LayerInMask(Engine::LayerMask mask, int layer) {
        return (static_cast<uint32_t>(mask.value) >> (static_cast<uint32_t>(layer) & 31u)) & 1u;
    }
};
