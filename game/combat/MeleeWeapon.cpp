/*
 * Turns a random choice of blow into a timed damage window. GetMeleeAttackState only picks an
 * animation; the cooldown starts when MeleeAttack is called with the matching state, and two
 * routines then open and close that animation's trigger. The authored delay and lengths are kept
 * apart from the live ones, so each speed change scales from the same base. The triggers hold
 * copies of the damage, which have to be refreshed when the weapon's own value changes.
 */
#include "game/combat/MeleeWeapon.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/character/player/Player.h"
#include "game/character/registry/EntityManager.h"
#include "game/combat/MeleeDamageTrigger.h"

namespace Game::Weapons {

using Game::Character::CharacterController::Player;

// Without an owner it falls back to a HitEntity up the hierarchy. A holder that is not a Player
// gives null, which turns the hero-only steps off.
Player* MeleeWeapon::Hero() const {
    return dynamic_cast<Player*>(WeaponOwner() ? WeaponOwner() : GetComponentInParent<HitEntity>());
}

void MeleeWeapon::Start() {
    Weapon::Start();
    Archetype = WeaponArchetype::Melee;
    InitUpgrades();
}

void MeleeWeapon::InitUpgrades() {
    // The authored values must be captured before UpdateDelay scales them, since a later capture
    // would take scaled values as the base.
    baseDelay = AttackDelay;
    animationsLength.clear();
    for (MeleeAnim& anim : MeleeAnimations) {
        animationsLength.push_back(anim.AnimationLength);
        if (MeleeDamageTrigger* trigger = anim.DamageTrigger.Get()) {
            trigger->Init(this);
            trigger->Damage = Damage;
            trigger->SetAttackStatus(false);
        }
    }
    upgradesReady = true;
    if (const Player* hero = Hero()) {
        meleeWeaponPlayerAttackSpeed = hero->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
        UpdateDelay(meleeWeaponPlayerAttackSpeed);
    }
}

void MeleeWeapon::UpdateDelay(float attackSpeed) {
    // Speed is a divisor, so zero and below are refused. At speed 2 a delay of 1.0 s becomes 0.5 s
    // and a length of 1.5 s becomes 0.75 s.
    if (!upgradesReady || attackSpeed <= 0.0f) return;
    AttackDelay = baseDelay / attackSpeed;
    for (size_t i = 0; i < MeleeAnimations.size() && i < animationsLength.size(); ++i)
        MeleeAnimations[i].AnimationLength = animationsLength[i] / attackSpeed;
}

void MeleeWeapon::UpdateStats(const Player* player) {
    if (!player) return;
    const float speed = player->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    if (speed <= meleeWeaponPlayerAttackSpeed) return;
    UpdateDelay(speed);
    meleeWeaponPlayerAttackSpeed = speed;
}

void MeleeWeapon::SetDamage(float newDamage) {
    Damage = newDamage;
    for (MeleeAnim& anim : MeleeAnimations)
        if (MeleeDamageTrigger* trigger = anim.DamageTrigger.Get()) trigger->Damage = newDamage;
}

MeleeWeapon::MeleeAttackState MeleeWeapon::GetMeleeAttackState() {
    if (IsOnCooldown()) return MeleeAttackState::Idle;
    if (MeleeAnimations.empty()) return MeleeAttackState::None;
    animationRandom = Engine::Random::Range(0, static_cast<int>(MeleeAnimations.size()));
    return MeleeAnimations[static_cast<size_t>(animationRandom)].AnimationState;
}

void MeleeWeapon::DamageTriggerActivator(bool activate) {
    for (MeleeAnim& anim : MeleeAnimations)
        if (MeleeDamageTrigger* trigger = anim.DamageTrigger.Get()) {
            // Closed whichever way the object is switched, so a newly drawn weapon does not begin
            // with an open window.
            trigger->SetAttackStatus(false);
            trigger->GetSceneObject().SetActive(activate);
            if (activate) trigger->Damage = Damage;
        }
}

void MeleeWeapon::Init() {
    Weapon::Init();
    DamageTriggerActivator(true);
}

void MeleeWeapon::DeInit() {
    Weapon::DeInit();
    DamageTriggerActivator(false);
}

Engine::Routine MeleeWeapon::TriggerController(Engine::Ref<MeleeDamageTrigger> trigger, float timer,
                                               bool status) {
    co_await Engine::WaitForSeconds(timer);
    if (MeleeDamageTrigger* t = trigger.Get()) t->SetAttackStatus(status);
}

void MeleeWeapon::MeleeAttack(int attackState) {
    if (!GetSceneObject().ActiveInHierarchy() || !Enabled()) return;
    for (MeleeAnim& anim : MeleeAnimations) {
        if (static_cast<int>(anim.AnimationState) != attackState) continue;
        lastAttackTime = Engine::Time::GetTime();
        // Both timers run from this call: a length of 1.0 s opens the window at 0.2 s and closes
        // it at 1.0 s.
        StartRoutine(TriggerController(anim.DamageTrigger, anim.AnimationLength / 5.0f, true));
        StartRoutine(TriggerController(anim.DamageTrigger, anim.AnimationLength, false));
        PerformAttackEvent.Invoke(this);
    }
    HitAlarm();
}

void MeleeWeapon::HitAlarm() {
    Player* hero = Hero();
    if (!hero) return;
    Game::Character::Extras::EntityManager::Instance().OverallAlarm(
        hero, nullptr, GetTransform().Position(), static_cast<float>(AlarmRange));
}

}  // namespace Game::Weapons
