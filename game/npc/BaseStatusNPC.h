// The health of a city NPC: raises the alarm around itself when hit, is hurt by hard knocks and
// knocked over when thrown fast, drops a pick-up when it dies and goes back to the pool.
#pragma once

#include <optional>

#include "engine/core/Object.h"
#include "game/character/damage/HitEntity.h"
#include "game/core/pool/IInitable.h"
#include "game/core/util/SlowUpdateProc.h"

namespace Engine {
struct Collision;
}

namespace Game::Enemy {

class BaseNPC;

class BaseStatusNPC : public Game::Character::CharacterController::HitEntity, public IInitable {
public:
    // [Units: metres] alarm radius on a hit.
    static constexpr float AlarmShoutRange = 20.0f;
    // [Units: metres per second of impact] softer knocks hurt nothing.
    static constexpr float OnCollisionKnockingTreshold = 10.0f;
    // A knock from behind counts this many times.
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    // A knock by a big dynamic object (a car) counts this many times.
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    // [Units: metres per second] horizontal speed that knocks the NPC over.
    static constexpr float MinVelocityToFall = 8.0f;
    // [Units: seconds] after enabling before the speed check starts.
    static constexpr float CheckSpeedTime = 2.0f;
    // [Limits: 0..1] the player's health fraction at or below which a health pack drops.
    static constexpr float MinPlayerHealthProcentForHealthPack = 0.25f;
    // The layer "BigDynamic", -1 until the first NPC wakes.
    static int bigDynamicLayerNumber;

    // The NPC's behaviour root, found on the same object when the component wakes.
    Engine::Ref<Game::Enemy::BaseNPC> BaseNPC;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& col) override;
    void Init() override;
    void DeInit() override {}
    // The registry's alarms land here and go on to the NPC, which flees or fights.
    virtual void OnStatusAlarm(Game::Character::CharacterController::HitEntity* disturber);
    // A hard knock or a fast throw (col null): nothing for the base kind.
    virtual void OnCollisionSpecific(const Engine::Collision* col);
    // A health pack when the player is low, energy from a transformer in a transformers game,
    // else money.
    virtual void DropPickup();
    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override;

    bool IsTransformerNpc() const { return isTransformer; }

private:
    void SpeedCheck();

    bool isTransformer = false;
    std::optional<SlowUpdateProc> slowUpdateProc;
    Engine::Vector3 lastPosition{0.0f};
    float checkSpeedTimer = 0.0f;
};

}  // namespace Game::Enemy
