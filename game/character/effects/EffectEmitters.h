// What the effect components share: their particle emitters, found once, fired together, and
// the pooled copies of their burst templates, each given back after its own time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"

namespace Game::Character::Extras {

using EmitterList = std::vector<Engine::Ref<Engine::ParticleEmitter>>;

// Every particle emitter of the object and its children.
void CollectEmitters(const Engine::Component& effect, EmitterList& out);
// One emission of each.
void EmitAll(const EmitterList& emitters);

// Copies of burst templates taken from the pool and returned after a delay in game time. The
// owner calls Update every frame; nothing is allocated once the list has grown to the most
// copies out at one time.
class PooledBursts {
public:
    // A copy of the template at the position; it goes back after the delay.
    Engine::SceneObject* Spawn(Engine::SceneObject& burstTemplate, const Engine::Vector3& position,
                               float delay);
    // Gives back the copies whose time is up.
    void Update();
    size_t Pending() const { return pending.size(); }

private:
    struct Out {
        Engine::Ref<Engine::SceneObject> copy;
        double due = 0.0;
    };
    std::vector<Out> pending;
};

}  // namespace Game::Character::Extras
