// The combat behaviour of a fighting NPC: it keeps lists of people to fight (whoever hurt or
// alarmed it first, then whoever it sees), picks the nearest twice a second and, by its temper,
// chases it on the navigation mesh to its weapon's distance and attacks, or runs away. Without
// anyone left it searches about for a while and goes back to its quiet controller. Every frame
// it turns the last decision into one input record for its body driver.
//
// Phases of a frame: attack state from the weapons -> aim hold, strafe, fall-back to melee,
// attack -> movement (path, flight, obstacle side-steps, facing) -> input to the body driver.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavMesh.h"
#include "game/character/movement/AttackState.h"
#include "game/combat/WeaponTypes.h"
#include "game/controls/input/InputFilter.h"
#include "game/core/util/SlowUpdateProc.h"
#include "game/npc/ActionState.h"
#include "game/npc/ActionType.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/ISmartHumanoidWeaponController.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/npc/SmartHumanoidCollisionTrigger.h"
#include "game/npc/TalkingObject.h"

namespace Engine {
class Collider;
class NavMeshAgent;
}  // namespace Engine

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {

class BaseStatusNPC;

class SmartHumanoidController : public BaseControllerNPC {
public:
    using HumanoidSensorType = SmartHumanoidCollisionTrigger::HumanoidSensorType;

    // [Units: metres] added to every look point.
    static constexpr float TargetHeightOffset = 1.4f;
    static constexpr float LerpMult = 2.0f;
    // Speed factor during the sprint of a flight.
    static constexpr float RunOutSpeedCounter = 2.5f;
    // [Units: square metres] the path's next corner this near its end is the end.
    static constexpr float TargetCornersError = 1.0f;
    // [Units: seconds]
    static constexpr float AimDelay = 2.0f;
    static constexpr float StrafeTime = 1.0f;
    static constexpr float BackToTargetSearchingTime = 0.5f;
    static constexpr float BackToDummyTime = 3.0f;
    static constexpr float EvadeTime = 1.0f;
    static constexpr float RunOutEvadeTime = 5.0f;
    static constexpr float SlowUpdatePeriod = 0.5f;
    // Factor on the ranged distance against a target in the air.
    static constexpr float AirAttackDistanceCounter = 2.0f;
    // [Units: square metres] height above the ground from which a target is in the air.
    static constexpr float FlyingCheckHigh = 1.0f;

    bool DebugLog = false;
    // Overwritten from the NPC's links on Init.
    ActionType NPCActionType = ActionType::Coward;
    float WalkSpeed = 0.5f;
    float RunSpeed = 1.0f;
    // [Units: seconds] overwritten from the NPC's links on Init.
    float SprintDurationTime = 2.0f;
    // [Units: metres] overwritten on Init by the NPC distance of the last gun it carries.
    float RangeAttackDistance = 15.0f;
    // [Units: metres] nearer than this the NPC takes its melee weapon.
    float MeleeWeaponDistance = 2.0f;
    // [Units: metres] the reach it fights at with a melee weapon.
    float MeleeAttackDistance = 3.4f;
    // Attacks whoever is near.
    bool IsFCKingManiac = false;
    // Vehicles that come near are targets too.
    bool VehiclesAsTargets = false;
    Engine::Ref<SmartHumanoidAnimationController> AnimationController;
    Engine::Ref<ISmartHumanoidWeaponController> WeaponController;
    // Lets the hero's auto-aim find the NPC; on only while this controller runs.
    Engine::Ref<Engine::Collider> AutoAimTrigger;
    // Finds the way on the navigation mesh; on only while this controller runs. It moves
    // nothing: the body driver walks the NPC along its corners.
    Engine::Ref<Engine::NavMeshAgent> PathAgent;

    bool BackToDummyLogic() const { return changeOnDummy; }
    // [Units: seconds] before the search for a target starts.
    float TargetSearchDelay() const { return backToTargetSearching; }
    ActionState CurrentActionState() const { return currentActionState; }
    Game::Character::CharacterController::HitEntity* EnemyTarget() const {
        return enemyTarget.Get();
    }
    // The ground under the target, where the NPC goes and looks.
    const Engine::Vector3& EnemyTargetPosition() const { return enemyTargetPosition; }
    // [Units: metres]
    float AttackDistance() const { return attackDistance; }
    float FollowDistance() const { return attackDistance - 2.0f; }
    bool AttacksEnemy() const { return attackEnemy; }
    bool MovesToDestination() const { return moveToDestination; }
    // The record last given to the body driver.
    const SmartHumanoidAnimationController::Input& LastInput() const { return input; }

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
    // Something touches the obstacle trigger of that side; cleared after each frame's move.
    void UpdateSensorInfo(HumanoidSensorType type);
    void DropSensorStatus();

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

protected:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using WeaponArchetype = Game::Weapons::WeaponArchetype;

    // The weapon that suits the distance to the target [Units: metres].
    virtual void SwitchOnComfortWeapon(float rangeToClosestTarget);
    // Runs the action only when a weapon of that kind could be taken in hand.
    virtual void ChangeWeaponType(WeaponArchetype newWeaponArchetype,
                                  const std::function<void()>& actionIfSuccess);
    bool CurrentWeaponIs(WeaponArchetype archetype) const;
    // The hand-overs both weapon choices make on success.
    void OnRangedWeaponTaken();
    void OnMeleeWeaponTaken();

    float attackDistance = 3.4f;
    bool previousAim = false;

private:
    void SlowUpdate();
    HitEntity* FindNearesEnemyTarget(float& minRange);
    HitEntity* NearestOf(std::vector<Engine::Ref<HitEntity>>& list,
                         std::vector<Engine::Ref<HitEntity>>& work, bool personal, float& minRange);
    void UpdateEnemyState(float minRange);
    bool TargetInSightLine(const HitEntity& target) const;
    void UpdateEnemyLostState();
    void RunAwayFromTarget(HitEntity* target);
    void SearchForTarget();
    // A path from where the NPC stands, handed to the agent; false without one.
    bool GoTo(const Engine::Vector3& point);
    void StopAgent();
    void UpdateAttack();
    void ProceedMove();
    Engine::Vector3 CalculateMoveVectorWithObstaclesAvoid(Engine::Vector3 v, bool resetEvade,
                                                          float evadeTime);
    void AggroOnHitEvent(HitEntity* attacker);
    void ResetSearchTimer(HitEntity* attacker);
    void DropGunOnDeath();
    Engine::Vector3 SmoothVelocityVector(const Engine::Vector3& v);
    void Forget(const HitEntity* target);
    void Talk(TalkingObject::PhraseType phrase);

    std::vector<Engine::Ref<HitEntity>> personalTargets;
    std::vector<Engine::Ref<HitEntity>> primaryTargets;
    std::vector<Engine::Ref<HitEntity>> secondaryTargets;
    // Cleared and refilled by each decision, never rebuilt.
    std::vector<Engine::Ref<HitEntity>> personalTargetsToAttack;
    std::vector<Engine::Ref<HitEntity>> targetsToAttack;
    std::vector<Engine::Ref<HitEntity>> secondaryTargetsToAttack;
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
    Engine::NavMeshPath path;
    Game::Character::CharacterController::AttackState currentAttackState;
    float startRunTime = 0.0f;
    float lastAimTime = 0.0f;
    bool smoothAim = false;
    float strafeTimer = 0.0f;
    float backToTargetSearching = 0.0f;
    bool changeOnDummy = false;
    float searchingStartTime = 0.0f;
    bool frontBlocked = false, rightBlocked = false, leftBlocked = false;
    Engine::Vector3 stashedMoveVector{0.0f};
    float evadeTimer = 0.0f;
    Engine::LayerMask bigDynamicLM, smallDynamicLM;
    std::optional<SlowUpdateProc> slowUpdateProc;
};

}  // namespace Game::Enemy
