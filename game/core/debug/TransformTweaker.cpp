/*
 * A set switch makes Update call Tweak once; Tweak checks the references and options, then starts
 * Copy at the chosen pair. Copy writes the selected values and, when recursive, calls itself for
 * each matched pair of children until the shared expansion count stops it.
 */
#include "game/core/debug/TransformTweaker.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

void TransformTweaker::Update() {
    if (!tweak) return;
    tweak = false;
    Tweak();
}

void TransformTweaker::Tweak() {
    Engine::Transform* target = TargetTransform.Get();
    Engine::Transform* changeable = ChangeableTransform.Get();
    if (!target || !changeable) {
        Engine::Debug::LogWarning("Not set target transform or changable transform");
        return;
    }
    if (!copyPosition && !copyRotation && !copyScale) {
        Engine::Debug::LogWarning("At least one option should be selected in 'what to copy'");
        return;
    }
    // Reset here and not in Copy, which calls itself and must keep counting across those calls.
    expansions = 0;
    Copy(*target, *changeable);
}

// The count of expansions only ever grows within one tweak, so the depth bounds the whole copy,
// not each branch of it.
void TransformTweaker::Copy(const Engine::Transform& from, Engine::Transform& to) {
    // A transform is written before its children: moving it afterwards would shift the world
    // placement they had just been given.
    if (copyPosition) {
        if (copyLocalValue)
            to.SetLocalPosition(from.LocalPosition());
        else
            to.SetPosition(from.Position());
    }
    if (copyRotation) {
        if (copyLocalValue)
            to.SetLocalRotation(from.LocalRotation());
        else
            to.SetRotation(from.Rotation());
    }
    if (copyScale) to.SetLocalScale(from.LocalScale());
    if (!recursive) return;
    for (Engine::Transform* child : to.Children()) {
        const Engine::Transform* counterpart = from.Find(child->GetSceneObject().Name());
        // Only a direct child of the source counts as a match; a child without one is skipped with
        // its whole subtree and uses up no expansion.
        if (!counterpart || counterpart->Parent() != &from) continue;
        if (expansions > howDeep) return;
        ++expansions;
        Copy(*counterpart, *child);
    }
}
