// The base of every weapon: what kind it is, what it fires, how hard and how often it hits;
// so far what a holder reads to choose its attack and what a dropped pick-up depends on.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "game/character/damage/DamageType.h"
#include "game/combat/WeaponTypes.h"
#include "game/economy/WeaponNameList.h"

namespace Game::Weapons {

class Weapon : public Engine::Component {
public:
    WeaponArchetype Archetype = WeaponArchetype::Ranged;
    WeaponTypes Type = WeaponTypes::None;
    // None for melee weapons.
    AmmoTypes AmmoType = AmmoTypes::None;
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    std::string Name;
    // [Units: metres] reach of a shot ray.
    float AttackDistance = 0.0f;
    // [Units: metres per metre of look distance] where the holder aims off its look point:
    // sideways (right) and up.
    Engine::Vector2 AimOffset{0.0f};
    float Damage = 1.0f;
    Game::Character::CharacterController::DamageType WeaponDamageType =
        Game::Character::CharacterController::DamageType::Bullet;
    // [Units: seconds] [Limits: > 0] between two attacks.
    float AttackDelay = 1.0f;
    // [Units: seconds of game time] of the last attack; kept while the weapon is put away.
    float lastAttackTime = -1000.0f;
    // The weapon's picture on the HUD.
    Engine::SpritePtr image;

    // Until AttackDelay has passed since the last attack (at exactly it, no longer).
    bool IsOnCooldown() const;

    // The holder makes the weapon current, and puts it away.
    virtual void Init() {}
    virtual void DeInit() {}
};

}  // namespace Game::Weapons
