// A weapon for blows: fists and every hand weapon. It picks one of its attack animations; when
// the animation reports its start, the blow's damage trigger opens from a fifth of the
// animation's length to its end and hits each entity it touches once. The hero's attack speed
// upgrade shortens the cooldown and the windows; each of his blows alarms the NPCs around.
#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "game/character/movement/AttackState.h"
#include "game/combat/Weapon.h"

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Weapons {

class MeleeDamageTrigger;

class MeleeWeapon : public Weapon {
public:
    using MeleeAttackState = Game::Character::CharacterController::MeleeAttackState;
    using MeleeWeaponType = Game::Character::CharacterController::MeleeWeaponType;

    // [Units: metres] of the alarm the hero's blows raise.
    static constexpr int AlarmRange = 5;

    struct MeleeAnim {
        // The animator's melee state of the blow.
        MeleeAttackState AnimationState = MeleeAttackState::Idle;
        // [Units: seconds] the blow's length now, shortened by the attack speed.
        float AnimationLength = 1.0f;
        Engine::Ref<MeleeDamageTrigger> DamageTrigger;
    };

    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
    std::vector<MeleeAnim> MeleeAnimations;

    MeleeWeapon() { Archetype = WeaponArchetype::Melee; }

    // Idle on cooldown, None without animations, else one of them at random.
    virtual MeleeAttackState GetMeleeAttackState();
    // The animation of that state started: its trigger opens for its window.
    void MeleeAttack(int attackState);
    // The hero's attack speed, applied only when it is faster than the one applied so far.
    void UpdateStats(const Game::Character::CharacterController::Player* player);
    // The authored delay and lengths over the speed.
    void UpdateDelay(float attackSpeed);
    void InitUpgrades();
    // The weapon's damage and each trigger's copy.
    void SetDamage(float newDamage);
    void DamageTriggerActivator(bool activate);
    void HitAlarm();
    float AttackSpeed() const { return meleeWeaponPlayerAttackSpeed; }
    int ChosenAnimation() const { return animationRandom; }

    void Start() override;
    void Init() override;
    void DeInit() override;
    // Blows come from the animation states, not from these.
    void Attack(HitEntity*) override {}
    void Attack(HitEntity*, const Engine::Vector3&) override {}
    void Attack(HitEntity*, HitEntity*) override {}

private:
    Engine::Routine TriggerController(Engine::Ref<MeleeDamageTrigger> trigger, float timer,
                                      bool status);
    Game::Character::CharacterController::Player* Hero() const;

    int animationRandom = 0;
    float meleeWeaponPlayerAttackSpeed = 1.0f;
    // [Units: seconds] the delay and the lengths as authored.
    float baseDelay = 1.0f;
    std::vector<float> animationsLength;
    bool upgradesReady = false;
};

}  // namespace Game::Weapons
