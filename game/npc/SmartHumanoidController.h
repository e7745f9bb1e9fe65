// The combat controller of a humanoid NPC; so far the maniac flag, its targets and the way back
// to its simple walker's logic that a respawn point asks for.
#pragma once

#include <vector>

#include "engine/core/Object.h"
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

    // Once each, into the primary or the secondary list: neither the NPC itself nor a part of
    // its body, nor anyone of a faction friendly to its own.
    void AddTarget(Game::Character::CharacterController::HitEntity* target, bool secondary = false);
    const std::vector<Engine::Ref<Game::Character::CharacterController::HitEntity>>&
    PrimaryTargets() const {
        return primaryTargets;
    }
    const std::vector<Engine::Ref<Game::Character::CharacterController::HitEntity>>&
    SecondaryTargets() const {
        return secondaryTargets;
    }

    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;
    // Once per set-up of an initialised controller: it goes back to walking after the fight,
    // searches for a target after 0.5 s, and a hit on its NPC starts the search at once.
    void InitBackToDummyLogic();

private:
    void OnHealthHit(Game::Character::CharacterController::HitEntity* attacker);

    std::vector<Engine::Ref<Game::Character::CharacterController::HitEntity>> primaryTargets;
    std::vector<Engine::Ref<Game::Character::CharacterController::HitEntity>> secondaryTargets;
    bool backToDummyLogic = false;
    bool dummyLogicSet = false;
    float targetSearchDelay = 0.0f;
};

}  // namespace Game::Enemy
