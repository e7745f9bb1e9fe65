// The hero's shooting animation state: once per cycle of the state it asks his weapon
// controller for the shot, the state playing at one cycle per attack delay.
#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Object.h"

namespace Game::Weapons {

class WeaponController;

class ShootingAssistant : public Engine::StateMachineBehaviour {
public:
    // The animator's parameter of the state's speed.
    static constexpr const char* ShootSpeed = "ShootSpeed";

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

private:
    Engine::Ref<WeaponController> weaponController;
    bool shooted = false;
};

}  // namespace Game::Weapons
