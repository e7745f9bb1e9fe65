// What the effect components share: their particle emitters, found once, fired together, and
// the pooled copies of their burst templates, each given back after its own time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"

namespace Engine {
class ParticleSystem;
}

namespace Game::Character::Extras {

using EmitterList = std::vector<Engine::Ref<Engine::ParticleEmitter>>;

// Every particle emitter of the object and its children.
void CollectEmitters(const Engine::Component& effect, EmitterList& out);
// One emission of each.
void EmitAll(const EmitterList& emitters);

// Copies of burst templates taken from the pool and returned when their particles are spent,
// at the latest after a delay in game time. The owner calls Update every frame and ReturnAll
// when it is switched off; nothing is allocated once the list has grown to the most copies out
// at one time.
class PooledBursts {
public:
    // A copy of the template at the position, or null when the pool has none to give (it warns
    // then, and the caller goes on without the effect).
    Engine::SceneObject* Spawn(Engine::SceneObject& burstTemplate, const Engine::Vector3& position,
                               float delay);
    // Gives back the copies whose particles are spent or whose time is up.
    void Update();
    // Gives back every copy still out.
    void ReturnAll();
    size_t Pending() const { return pending.size(); }

private:
    struct Out {
        Engine::Ref<Engine::SceneObject> copy;
        double due = 0.0;
        int64_t spawnFrame = 0;
    };
    // Every particle system of the copy has played out; one without any waits for its time.
    bool Spent(const Engine::SceneObject& copy);

    std::vector<Out> pending;
    // Kept between frames, so a check allocates nothing.
    std::vector<Engine::ParticleSystem*> systems;
};

}  // namespace Game::Character::Extras
