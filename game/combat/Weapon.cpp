#include "game/combat/Weapon.h"

#include "engine/core/Time.h"

namespace Game::Weapons {

bool Weapon::IsOnCooldown() const {
    return Engine::Time::GetTime() - lastAttackTime < AttackDelay;
}

}  // namespace Game::Weapons
