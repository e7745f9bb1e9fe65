// A weapon for blows: the animations it may play and the blow it picks; so far without the
// damage triggers the animations open.
#pragma once

#include <vector>

#include "game/character/movement/AttackState.h"
#include "game/combat/Weapon.h"

namespace Game::Weapons {

class MeleeWeapon : public Weapon {
public:
    struct MeleeAnim {
        // The animator's melee state of the blow.
        Game::Character::CharacterController::MeleeAttackState AnimationState =
            Game::Character::CharacterController::MeleeAttackState::Idle;
        // [Units: seconds]
        float AnimationLength = 1.0f;
    };

    Game::Character::CharacterController::MeleeWeaponType MeleeType =
        Game::Character::CharacterController::MeleeWeaponType::Hand;
    std::vector<MeleeAnim> Animations;

    MeleeWeapon() { Archetype = WeaponArchetype::Melee; }
    void Start() override {
        Weapon::Start();
        Archetype = WeaponArchetype::Melee;
    }
    // Blows come from the animation states, not from these.
    void Attack(HitEntity*) override {}
    void Attack(HitEntity*, const Engine::Vector3&) override {}
    void Attack(HitEntity*, HitEntity*) override {}

    // Idle on cooldown, None without animations, else one of them at random.
    virtual Game::Character::CharacterController::MeleeAttackState GetMeleeAttackState();
};

}  // namespace Game::Weapons
