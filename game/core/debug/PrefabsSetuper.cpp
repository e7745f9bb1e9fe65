/*
 * Uses two flags as one-shot buttons: SetUp places a copy of the prefab under each holder, Clear
 * destroys the last batch. With both set in one frame, the new copies are made and then removed at
 * once.
 */
#include "game/core/debug/PrefabsSetuper.h"

#include "engine/core/Template.h"
#include "game/core/stash/ObjectRespawner.h"

void PrefabsSetuper::Update() {
    if (SetUp) {
        SetUp = false;
        SetMeUp();
    }
    if (Clear) {
        Clear = false;
        DeleteLastCreated();
    }
}

void PrefabsSetuper::SetMeUp() {
    lastCreated.clear();
    for (const auto& holderRef : Holders) {
        Engine::Transform* holder = holderRef.Get();
        if (!holder) continue;
        const Engine::SceneObject* shown = Prefab.Get();
        // A respawner's prefab replaces Prefab even when it is null, and that holder is then
        // skipped.
        if (auto* respawner = holder->GetSceneObject().GetComponent<ObjectRespawner>())
            shown = respawner->ObjectPrefab.Get();
        if (!shown) continue;
        lastCreated.emplace_back(
            Engine::Instantiate(*shown, holder->Position(), holder->Rotation(), holder));
    }
}

void PrefabsSetuper::DeleteLastCreated() {
    for (const auto& created : lastCreated)
        if (Engine::SceneObject* o = created.Get()) Engine::DestroyImmediate(o);
    lastCreated.clear();
}
