// The muzzle particles of a shot, fired along its direction.
#pragma once

#include "engine/core/Component.h"
#include "game/character/effects/EffectEmitters.h"

namespace Game::Character::CharacterController {

class GunSFX : public Engine::Component {
public:
    Game::Character::Extras::EmitterList emmiters;

    void Awake() override;
    void Emit(const Engine::Vector3& pos, const Engine::Vector3& direction);
};

}  // namespace Game::Character::CharacterController
