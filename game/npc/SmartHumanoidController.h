// The combat controller of a humanoid NPC; so far the maniac flag and the way back to its
// simple walker's logic that a respawn point asks for.
#pragma once

#include "game/npc/BaseControllerNPC.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {

class SmartHumanoidController : public BaseControllerNPC {
public:
    // Attacks whoever is near.
    bool IsFCKingManiac = false;

    bool BackToDummyLogic() const { return backToDummyLogic; }
    // [Units: seconds] before the next target search.
    float TargetSearchDelay() const { return targetSearchDelay; }

    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;
    // Once per set-up of an initialised controller: it goes back to walking after the fight,
    // searches for a target after 0.5 s, and a hit on its NPC starts the search at once.
    void InitBackToDummyLogic();

private:
    void OnHealthHit(Game::Character::CharacterController::HitEntity* attacker);

    bool backToDummyLogic = false;
    bool dummyLogicSet = false;
    float targetSearchDelay = 0.0f;
};

}  // namespace Game::Enemy
