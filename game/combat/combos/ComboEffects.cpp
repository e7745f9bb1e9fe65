/*
 * Implements the effects that a combo can start on the weapon or the hero. The timed ones save the
 * original values when a run begins, then let BaseBuff count the stack and call AddStackEffect,
 * which works from the saved values. When the run ends, ClearStacksEffects puts them back. The
 * experience and health rewards act at once and bypass BaseBuff, so they have no stacks and no end
 * time.
 */
#include "game/combat/combos/ComboEffects.h"

#include <algorithm>

#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/registry/EntityManager.h"
#include "game/character/stats/LevelManager.h"
#include "game/combat/Weapon.h"
#include "game/combat/combos/SpecialWeaponComboController.h"

using Game::Character::CharacterController::Player;

namespace {
// Null when there is no player or it is not a Player; callers check for that.
Player* Hero() {
    return dynamic_cast<Player*>(Game::Character::Extras::EntityManager::Instance().Player());
}
// Linear in the stacks, not compounding: base 50 at 10 percent with 3 stacks gives 65.
float Raised(float base, float percent, int stacks) {
    return base + percent * (base * static_cast<float>(stacks)) / 100.0f;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Damage

void DamageBurstCombo::StartEffect(const ComboManager::ComboInfo& comboInfo) {
    // Passes the current durations to the visual effect again before it is started.
    BaseBuff::Start();
    // The damage is saved once per run, so that a restart does not take the raised one for it.
    if (!effectIsActive) {
        const auto* controller = GetComponent<SpecialWeaponComboController>();
        linkedWeapon = controller ? controller->LinkedWeapon.Get() : nullptr;
        if (const Game::Weapons::Weapon* w = linkedWeapon.Get()) originalDamage = w->Damage;
    }
    // Must follow the saving above: the base sets effectIsActive and may call AddStackEffect,
    // which needs the saved damage.
    BaseComboEffect::StartEffect(comboInfo);
}

void DamageBurstCombo::SetDamage(float damage) const {
    if (Game::Weapons::Weapon* w = linkedWeapon.Get()) w->Damage = damage;
}

void DamageBurstCombo::AddStackEffect() {
    // currStacks already includes the new stack here. Each stack is worked out afresh from the
    // saved damage, so the second of two 10 percent stacks gives 120 percent, not 121.
    if (linkedWeapon) SetDamage(Raised(originalDamage, DamagePercentPerStack, currStacks));
}

void DamageBurstCombo::ClearStacksEffects() {
    if (linkedWeapon) SetDamage(originalDamage);
}

// ---------------------------------------------------------------------------------------------
// Defence

void DefenceBurstCombo::StartEffect(const ComboManager::ComboInfo& comboInfo) {
    BaseBuff::Start();
    if (!effectIsActive) {
        // Looked up only at the start of a run, so the defence is put back on the same hero it was
        // read from.
        player = Hero();
        if (const Player* hero = player.Get()) originalDefence = hero->Defence;
    }
    BaseComboEffect::StartEffect(comboInfo);
}

void DefenceBurstCombo::AddStackEffect() {
    if (Player* hero = player.Get())
        hero->Defence = originalDefence + DefencePerStack * static_cast<float>(currStacks);
}

void DefenceBurstCombo::ClearStacksEffects() {
    if (Player* hero = player.Get()) hero->Defence = originalDefence;
}

// ---------------------------------------------------------------------------------------------
// Speed

void SpeedBurstCombo::StartEffect(const ComboManager::ComboInfo& comboInfo) {
    BaseBuff::Start();
    if (!effectIsActive) {
        const Player* hero = Hero();
        animationController = hero ? hero->GetAnimationController() : nullptr;
        if (const auto* driver = animationController.Get()) {
            // All three speeds are read together before the first stack, because AddStackEffect
            // overwrites them and ClearStacksEffects has no other source for the old values.
            originalSpeedMults = driver->SpeedMults();
            originalAirSpeed = driver->AirSpeed();
            originalClimbeSpeed = driver->ClimbingForwardSpeed;
        }
    }
    BaseComboEffect::StartEffect(comboInfo);
}

void SpeedBurstCombo::AddStackEffect() {
    auto* driver = animationController.Get();
    if (!driver) return;
    const float p = SpeedPercentPerStack;
    driver->SetSpeedMults(
        {Raised(originalSpeedMults.x, p, currStacks), Raised(originalSpeedMults.y, p, currStacks)});
    driver->SetAirSpeed(Raised(originalAirSpeed, p, currStacks));
    driver->ClimbingForwardSpeed = Raised(originalClimbeSpeed, p, currStacks);
}

void SpeedBurstCombo::ClearStacksEffects() {
    auto* driver = animationController.Get();
    if (!driver) return;
    driver->SetSpeedMults(originalSpeedMults);
    driver->SetAirSpeed(originalAirSpeed);
    driver->ClimbingForwardSpeed = originalClimbeSpeed;
}

// ---------------------------------------------------------------------------------------------
// Immunity

void ImuneToFallCombo::StartEffect(const ComboManager::ComboInfo& comboInfo) {
    BaseBuff::Start();
    // The hero is kept for the whole run, so the immunities are released on the one they were
    // taken for.
    if (!effectIsActive) player = Hero();
    BaseComboEffect::StartEffect(comboInfo);
}

void ImuneToFallCombo::AddStackEffect() {
    Player* hero = player.Get();
    // The immunities are held counts: hold each once per run, let go of it once at the end.
    if (!hero || saved) return;
    originalCollisionInvul = hero->RDCollInvul();
    originalExplosionInvul = hero->RDExpInvul();
    if (CollisionInvul) hero->SetRDCollInvul(true);
    if (ExplosionInvul) hero->SetRDExpInvul(true);
    saved = true;
}

void ImuneToFallCombo::ClearStacksEffects() {
    Player* hero = player.Get();
    if (!hero || !saved) return;
    // The two flags are read again here, so they must not change during a run; otherwise a hold
    // would be kept, or one released that was never taken.
    if (CollisionInvul) hero->SetRDCollInvul(false);
    if (ExplosionInvul) hero->SetRDExpInvul(false);
    saved = false;
}

// ---------------------------------------------------------------------------------------------
// Instant rewards

void ExperienceBurstCombo::StartEffect(const ComboManager::ComboInfo& comboInfo) {
    // The share grows with the combo up to a cap: at 0.05 per kill and a cap of 1, it stops rising
    // at 20 kills.
    const float factor = std::min(PerKillExpMult * static_cast<float>(comboInfo.ComboMultiplier),
                                  MaxAdditionalExpMult);
    const auto* victim = comboInfo.LastVictim.Get();
    auto* levels = Game::Character::Stats::LevelManager::Instance();
    if (!victim || !levels) return;
    // Fractions are dropped: a combo of 3 at 0.05 on a victim worth 50 gives 7.5, so 7 is added. A
    // result below 1 adds nothing.
    const auto amount = static_cast<int64_t>(factor * victim->ExperienceForAKill);
    if (amount > 0) levels->AddExperience(amount, false);
}

void HPRegenCombo::StartEffect(const ComboManager::ComboInfo& comboInfo) {
    // With the default values a combo of 3 restores 15 percent of maximum health, 30 of 200, and
    // from 10 kills on it stays at half.
    const float factor = std::min(PerKillHPRegen * static_cast<float>(comboInfo.ComboMultiplier),
                                  MaxAdditionalHPRegen);
    // Through the stat's own change, so that health never passes its maximum.
    if (Player* hero = Hero()) hero->Health.Change(factor * hero->Health.Max);
}
