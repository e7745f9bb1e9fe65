// The weapons a humanoid holds: the typed slots and the plain list, the weapon in hand, the
// switch to fists and by archetype, and the attack request waiting for its animation; so far
// without the shop's equipping, the HUD and the hit handlers.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/combat/Weapon.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Weapons {

class WeaponController : public Engine::Component {
public:
    struct WeaponSlot {
        WeaponSlotTypes WeaponSlotType = WeaponSlotTypes::None;
        Engine::Ref<Weapon> WeaponInstance;
    };
    struct WeaponSet {
        // The fists are the weapon of the first slot of type None.
        std::vector<WeaponSlot> Slots;
        // While set, slots cannot be chosen.
        bool Locked = false;
    };
    // The attack asked for, kept until the animation releases it.
    struct AttackTargetParameters {
        Weapons::AttackMethod AttackMethod = Weapons::AttackMethod::None;
        Engine::Ref<Game::Character::CharacterController::HitEntity> Victim;
        Engine::Vector3 Direction{0.0f};
    };

    // The holder, found on the same object at initialisation.
    Engine::Ref<Game::Character::CharacterController::HitEntity> Owner;
    // For switching by archetype.
    std::vector<Engine::Ref<Weapon>> Weapons;
    WeaponSet WeaponSet;
    // The hero's HUD: the ammunition count and the picture of the weapon in hand.
    Engine::Ref<Engine::Text> AmmoText;
    Engine::Ref<Engine::Image> WeaponImage;

    Weapon* CurrentWeapon() const { return currentWeapon.Get(); }
    const AttackTargetParameters& PendingAttack() const { return attackTargetParameters; }

    void Initialization();
    // Each is ignored while nothing is in hand.
    void Attack();
    void Attack(Game::Character::CharacterController::HitEntity* entity);
    void Attack(const Engine::Vector3& direction);
    void Aim() {}
    void Hold() {}
    void ActivateFists();
    // The weapon in hand out of sight and back, as when the holder sits in a vehicle.
    void HideWeapon();
    void ShowWeapon();
    // Puts the weapon in hand away and takes the slot's; ignored while the set is locked or for
    // an index outside it.
    void ChooseSlot(int slotIndex);
    int CurrentSlotIndex() const { return currentSlotIndex; }
    // With at least two listed weapons, takes the first of the archetype (a gun only with
    // ammunition left); whether it did.
    bool ActivateWeaponByType(WeaponArchetype archetype);
    // A gun in hand with an empty cartridge is loaded at once.
    void CheckReloadOnWakeUp();

private:
    void InitWeapon(Weapon* weapon);
    void DeInitWeapon(Weapon* weapon);

    Engine::Ref<Weapon> currentWeapon;
    int currentSlotIndex = 0;
    AttackTargetParameters attackTargetParameters;
};

}  // namespace Game::Weapons
