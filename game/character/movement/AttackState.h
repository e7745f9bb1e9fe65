// What a humanoid's weapon lets it do this step: the melee blow or ranged state, the weapon's
// animation family, whether to aim and whether the attack may go off.
#pragma once

#include "game/combat/WeaponTypes.h"

namespace Game::Character::CharacterController {

enum class MeleeAttackState : int {
    None = -2,
    Idle = -1,
    PunchLeft1 = 0,
    PunchRight1 = 1,
    StabRight1 = 20,
    DoubleArmHit1 = 30,
    BattleAxeHit1 = 40,
    HighKick360Right1 = 105,
    GroundSmash = 125,
};

enum class RangedAttackState : int {
    None = -1,
    Idle = 0,
    Shoot = 1,
    Recharge = 2,
    ShootInFriendly = 3,
};

enum class MeleeWeaponType : int { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };

class AttackState {
public:
    CharacterController::MeleeAttackState MeleeAttackState =
        CharacterController::MeleeAttackState::None;
    CharacterController::RangedAttackState RangedAttackState =
        CharacterController::RangedAttackState::None;
    Game::Weapons::RangedWeaponType RangedWeaponType = Game::Weapons::RangedWeaponType::None;
    CharacterController::MeleeWeaponType MeleeWeaponType =
        CharacterController::MeleeWeaponType::Hand;
    bool Aim = false;
    bool CanAttack = false;
};

}  // namespace Game::Character::CharacterController
