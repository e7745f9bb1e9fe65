// The effects a kill combo starts: timed buffs on the linked weapon's damage, the hero's
// defence, speed and immunity, a buff that only shows, and instant rewards of experience and
// health.
#pragma once

#include "engine/core/Math.h"
#include "game/character/damage/Defence.h"
#include "game/combat/combos/ComboManager.h"

namespace Game::Weapons {
class Weapon;
}
namespace Game::Character::CharacterController {
class AnimationController;
}

// Raises the linked weapon's damage by a share of it per stack.
class DamageBurstCombo : public ComboManager::BaseComboEffect {
public:
    // [Units: percent per stack]
    float DamagePercentPerStack = 10.0f;

    using BaseComboEffect::StartEffect;
    void StartEffect(const ComboManager::ComboInfo& comboInfo) override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    void SetDamage(float damage) const;

    Engine::Ref<Game::Weapons::Weapon> linkedWeapon;
    float originalDamage = 0.0f;
};

// Adds a defence per stack to the hero's.
class DefenceBurstCombo : public ComboManager::BaseComboEffect {
public:
    Game::Character::CharacterController::Defence DefencePerStack;

    using BaseComboEffect::StartEffect;
    void StartEffect(const ComboManager::ComboInfo& comboInfo) override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    Game::Character::CharacterController::Defence originalDefence;
    Engine::Ref<Game::Character::CharacterController::Player> player;
};

// Raises the hero's move, animation, air and climbing speeds by a share per stack.
class SpeedBurstCombo : public ComboManager::BaseComboEffect {
public:
    // [Units: percent per stack]
    float SpeedPercentPerStack = 10.0f;

    using BaseComboEffect::StartEffect;
    void StartEffect(const ComboManager::ComboInfo& comboInfo) override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    Engine::Ref<Game::Character::CharacterController::AnimationController> animationController;
    Engine::Vector2 originalSpeedMults{1.0f};
    float originalAirSpeed = 0.0f;
    float originalClimbeSpeed = 0.0f;
};

// Makes the hero immune to hard knocks or explosions throwing him down.
class ImuneToFallCombo : public ComboManager::BaseComboEffect {
public:
    bool CollisionInvul = false;
    bool ExplosionInvul = false;

    using BaseComboEffect::StartEffect;
    void StartEffect(const ComboManager::ComboInfo& comboInfo) override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    Engine::Ref<Game::Character::CharacterController::Player> player;
    bool originalCollisionInvul = false;
    bool originalExplosionInvul = false;
    bool saved = false;
};

// Only its visual effect: timed and stacking.
class EnrageCombo : public ComboManager::BaseComboEffect {};

// Experience for the last victim, more for a longer combo.
class ExperienceBurstCombo : public ComboManager::BaseComboEffect {
public:
    float PerKillExpMult = 0.05f;
    float MaxAdditionalExpMult = 1.0f;

    void StartEffect(const ComboManager::ComboInfo& comboInfo) override;
    void StopEffect(const ComboManager::ComboInfo&) override {}
};

// Health back, a share of the maximum, more for a longer combo.
class HPRegenCombo : public ComboManager::BaseComboEffect {
public:
    float PerKillHPRegen = 0.05f;
    float MaxAdditionalHPRegen = 0.5f;

    void StartEffect(const ComboManager::ComboInfo& comboInfo) override;
    void StopEffect(const ComboManager::ComboInfo&) override {}
};
