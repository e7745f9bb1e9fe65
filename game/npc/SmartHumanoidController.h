// The combat controller of a humanoid NPC. So far: its target lists, the choice of the nearest
// target twice a second, flight by temper (cowards run, a neutral NPC runs once hurt), turning
// to face a target it would fight, the search and the way back to its quiet controller, and the
// per-frame input to its body driver.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "game/character/movement/AttackState.h"
#include "game/controls/input/InputFilter.h"
#include "game/core/util/SlowUpdateProc.h"
#include "game/npc/ActionState.h"
#include "game/npc/ActionType.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/SmartHumanoidAnimationController.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {

class BaseStatusNPC;

class SmartHumanoidController : public BaseControllerNPC {
public:
    // [Units: metres] added to every look point.
    static constexpr float TargetHeightOffset = 1.4f;
    static constexpr float LerpMult = 2.0f;
    // Speed factor during the sprint of a flight.
    static constexpr float RunOutSpeedCounter = 2.5f;
    // [Units: seconds]
    static constexpr float BackToTargetSearchingTime = 0.5f;
    static constexpr float BackToDummyTime = 3.0f;
    static constexpr float SlowUpdatePeriod = 0.5f;

    bool DebugLog = false;
    // Overwritten from the NPC's links on Init.
    ActionType NPCActionType = ActionType::Coward;
    float WalkSpeed = 0.5f;
    float RunSpeed = 1.0f;
    // [Units: seconds] overwritten from the NPC's links on Init.
    float SprintDurationTime = 2.0f;
    // Attacks whoever is near.
    bool IsFCKingManiac = false;
    Engine::Ref<SmartHumanoidAnimationController> AnimationController;

    bool BackToDummyLogic() const { return changeOnDummy; }
    // [Units: seconds] before the search for a target starts.
    float TargetSearchDelay() const { return backToTargetSearching; }
    ActionState CurrentActionState() const { return currentActionState; }
    Game::Character::CharacterController::HitEntity* EnemyTarget() const {
        return enemyTarget.Get();
    }

    // Once each, into the primary or the secondary list: neither the NPC itself nor a part of
    // its body, nor anyone of a faction friendly to its own.
    void AddTarget(Game::Character::CharacterController::HitEntity* target, bool secondary = false);
    // Whoever hit or alarmed the NPC: chosen before any other target.
    void AddPersonalTarget(Game::Character::CharacterController::HitEntity* target);
    void RemoveTarget(Game::Character::CharacterController::HitEntity* target, bool fromSighnLine);
    const std::vector<Engine::Ref<Game::Character::CharacterController::HitEntity>>&
    PrimaryTargets() const {
        return primaryTargets;
    }
    const std::vector<Engine::Ref<Game::Character::CharacterController::HitEntity>>&
    SecondaryTargets() const {
        return secondaryTargets;
    }
    const std::vector<Engine::Ref<Game::Character::CharacterController::HitEntity>>&
    PersonalTargets() const {
        return personalTargets;
    }

    void Awake() override;
    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;
    void FixedUpdate() override;
    void Update() override;
    bool OnNpcAnimatorMove() override;
    void OnNpcAnimatorIK(int layerIndex) override;
    // Once per set-up of an initialised controller: it goes back to its quiet controller after
    // searching 3 s without a target; a hit on its NPC holds the search off for 0.5 s again.
    void InitBackToDummyLogic();

private:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    void SlowUpdate();
    HitEntity* FindNearesEnemyTarget(float& minRange);
    void UpdateEnemyState();
    void RunAwayFromTarget(HitEntity* target);
    void SearchForTarget();
    void ProceedMove();
    void AggroOnHitEvent(HitEntity* attacker);
    void ResetSearchTimer(HitEntity* attacker);
    Engine::Vector3 SmoothVelocityVector(const Engine::Vector3& v);
    void Forget(const HitEntity* target);

    std::vector<Engine::Ref<HitEntity>> personalTargets;
    std::vector<Engine::Ref<HitEntity>> primaryTargets;
    std::vector<Engine::Ref<HitEntity>> secondaryTargets;
    Engine::Ref<BaseStatusNPC> currentStatus;
    Engine::Ref<Engine::Transform> rootTransform;
    ActionState currentActionState = ActionState::None;
    Engine::Ref<HitEntity> enemyTarget;
    float rangeToNearestTarget = 0.0f;
    Engine::Vector3 enemyTargetPosition{0.0f};
    bool attackEnemy = false;
    bool moveToDestination = false;
    std::optional<Game::Character::Input::InputFilter> velocityFilter;
    float moveSpeed = 1.0f;
    float smoothedSpeed = 0.0f;
    SmartHumanoidAnimationController::Input input;
    Game::Character::CharacterController::AttackState currentAttackState;
    float startRunTime = 0.0f;
    float backToTargetSearching = 0.0f;
    bool changeOnDummy = false;
    float searchingStartTime = 0.0f;
    std::optional<SlowUpdateProc> slowUpdateProc;
};

}  // namespace Game::Enemy
