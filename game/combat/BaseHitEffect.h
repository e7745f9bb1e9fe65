// The base of the hit effects (blood, sparks): a burst of its particle emitters at a point.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"

namespace Game::Character::Extras {

class BaseHitEffect : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::ParticleEmitter>> emmiters;

    void Awake() override = 0;
    virtual void Emit(const Engine::Vector3& pos) = 0;
};

}  // namespace Game::Character::Extras
