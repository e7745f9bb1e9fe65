// A developer's preview of what spawn points will place: a copy of each point's template (or of
// the tool's own) under every holder, and the way to take the copies away again.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class PrefabsSetuper : public Engine::Component {
public:
    // Placed under holders that are no spawn point.
    Engine::Ref<Engine::SceneObject> Prefab;
    std::vector<Engine::Ref<Engine::Transform>> Holders;
    // Each runs its operation once when set, then goes off again.
    bool SetUp = false;
    bool Clear = false;

    const std::vector<Engine::Ref<Engine::SceneObject>>& LastCreated() const { return lastCreated; }

    // Forgets the previous copies and places new ones at the holders.
    void SetMeUp();
    // Destroys the copies at once.
    void DeleteLastCreated();

    void Update() override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> lastCreated;
};
