/*
 * Takes child 0 until none is left; the detach, not the deferred destruction, is what shrinks the
 * count.
 */
#include "game/core/util/ExtensionMethods.h"

#include "engine/core/Template.h"

void ExtensionMethods::DestroyChildrens(Engine::Transform& transform) {
    while (transform.ChildCount() > 0) {
        Engine::Transform* child = transform.GetChild(0);
        child->SetParent(nullptr);
        Engine::Destroy(&child->GetSceneObject());
    }
}
