// The object-creation test of the device benchmark: creates copies of templates at scene points
// over its time, keeping only the newest few; a creation that fails costs 10 points.
#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/quality/PerformanceTest.h"

namespace Game::GlobalComponent {

class InstantiateTest : public PerformanceTest {
public:
    // Templates to create, and the scene points to create them at.
    std::vector<Engine::Ref<Engine::SceneObject>> InstantiateObjects;
    std::vector<Engine::Ref<Engine::Transform>> InstantiatePoints;
    // Most objects kept alive, and objects to create in all.
    float MaxObjectOnScene = 10.0f;
    float InstantiateObjectsCount = 100.0f;
    float timer = 0.0f;
    // Created objects, oldest first.
    std::vector<Engine::Ref<Engine::SceneObject>> ObjectsInScene;
    // Objects per fixed step.
    float Counter = 0.0f;
    // Objects created (failed attempts included).
    int count = 0;

    void Init() override;
    void EndTesting() override;
    void FixedUpdate() override;

private:
    void TryInstantiate();
};

}  // namespace Game::GlobalComponent
