// The damage trigger of one blow of a melee weapon (on the weapon or on a limb): open for the
// blow's window, it hits each entity it touches once; a friend of its owner is left alone.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Collider;
}

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Weapons {

class MeleeWeapon;

class MeleeDamageTrigger : public Engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    bool DebugLog = false;
    // Its own collider when not set.
    Engine::Ref<Engine::Collider> DamageTrigger;
    // A copy of the weapon's damage, kept equal to it.
    float Damage = 0.0f;

    // Takes its collider, its owner on its object or above, and the weapon it serves.
    void Init(MeleeWeapon* weapon);
    // Opens (a fresh window: nobody hit yet) or closes the trigger.
    void SetAttackStatus(bool status);
    bool IsOpen() const;
    HitEntity* Owner() const;

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Ref<HitEntity> owner;
    Engine::Ref<MeleeWeapon> parentWeapon;
    std::vector<Engine::Ref<HitEntity>> hitedObjectsList;
};

}  // namespace Game::Weapons
