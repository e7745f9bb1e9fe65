// The floor of a playable world: a body that falls below it is brought back. The hero dies as
// from a fatal fall, and the death brings him back; a pooled body goes back to its pool; any
// other body is put back where it was first seen, at rest.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class Rigidbody;
}

class WorldBounds : public Engine::Component {
public:
    // [Units: metres] [Limits: below the lowest ground a body may rest on] height under which
    // a body has left the world.
    float FloorHeight = -50.0f;
    // [Units: seconds] [Limits: 0 < value <= 1] between two looks at the bodies.
    float CheckPeriod = 0.25f;

    // The scene's one; null when it declares no floor.
    static WorldBounds* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    // Looks at every body now.
    void Check();

private:
    struct Start {
        Engine::Vector3 position{0.0f};
        Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void BringBack(Engine::Rigidbody& body);

    static Engine::Ref<WorldBounds> instance;
    float sinceCheck = 0.0f;
    // By instance id of the body, where it was first seen.
    std::unordered_map<int64_t, Start> starts;
    // Kept between checks, so a check allocates nothing once the starts are known.
    std::vector<Engine::Rigidbody*> bodies;
};
