#include "game/combat/RangedWeapon.h"

#include <algorithm>

namespace Game::Weapons {

using Game::Character::CharacterController::RangedAttackState;

RangedAttackState RangedWeapon::GetRangedAttackState() {
    if (IsOnCooldown()) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    if (AmmoInCartridgeCount() > 0) return RangedAttackState::Shoot;
    return RangedAttackState::Idle;
}

void RangedWeapon::RechargeFinish() {
    IsRecharging = false;
    const int room = std::max(0, AmmoCartridgeCapacity - ammoInCartridgeCount);
    if (!IsFiniteAmmo) {
        ammoInCartridgeCount += room;
        return;
    }
    const int moved = std::clamp(AmmoOutOfCartridgeCount, 0, room);
    AmmoOutOfCartridgeCount -= moved;
    ammoInCartridgeCount += moved;
}

void RangedWeapon::Init() {
    // A gun drawn with an empty cartridge is loaded without waiting.
    if (AmmoInCartridgeCount() <= 0) RechargeFinish();
}

}  // namespace Game::Weapons
