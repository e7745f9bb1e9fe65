#include "game/combat/MeleeWeapon.h"

#include "engine/core/Random.h"

namespace Game::Weapons {

using Game::Character::CharacterController::MeleeAttackState;

MeleeAttackState MeleeWeapon::GetMeleeAttackState() {
    if (IsOnCooldown()) return MeleeAttackState::Idle;
    if (Animations.empty()) return MeleeAttackState::None;
    const int index = Engine::Random::Range(0, static_cast<int>(Animations.size()));
    return Animations[index].AnimationState;
}

}  // namespace Game::Weapons
