// The base of pooled one-shot effects (explosions): what the taker starts and what runs when
// the effect is put away.
#pragma once

#include "engine/core/Component.h"

namespace Game::Weapons {

class Effect : public Engine::Component {
public:
    virtual void Init() {}
    virtual void DeInit() {}
};

}  // namespace Game::Weapons
