// On the shooting states of the NPC animator: the state plays one cycle per attack delay of the
// gun in hand, and each cycle asks the NPC's weapon controller for one shot.
#pragma once

#include "game/npc/weapons/NPCWeaponStateBehaviour.h"

namespace Game::Enemy {

class NPCShootingAssistant : public NPCWeaponStateBehaviour {
public:
    // The animator's parameter of the state's speed.
    static constexpr const char* ShootSpeed = "ShootSpeed";

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

private:
    bool shooted = false;
};

}  // namespace Game::Enemy
