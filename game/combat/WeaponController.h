// The weapons a humanoid holds: the typed slots and the plain list, the weapon in hand, the
// switch to fists and by archetype, the attack request waiting for its animation, the handlers
// that turn the weapon's attack and hit events into sounds, effects and damage, and the HUD's
// ammunition text and weapon picture.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/combat/Weapon.h"
#include "game/economy/GameItem.h"

namespace Engine {
class AudioSource;
class Image;
class Text;
}  // namespace Engine

namespace Game::Character::CharacterController {
class HitEntity;
class Player;
}  // namespace Game::Character::CharacterController

namespace Game::Items {
class GameItemWeapon;
}

namespace Game::Weapons {

class RangedWeapon;

class WeaponController : public Engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    struct WeaponSlot {
        WeaponSlotTypes WeaponSlotType = WeaponSlotTypes::None;
        // The live weapon of the slot, taken from the pool for its template, or none.
        Engine::Ref<Weapon> WeaponInstance;
        // The weapon template equipped in the slot, or none.
        Engine::Ref<Engine::SceneObject> WeaponPrefab;
        // Where the instance hangs.
        Engine::Ref<Engine::SceneObject> Placeholder;
        // The item that opens the slot; none for a slot always open.
        Engine::Ref<Game::Items::GameItem> BuyToUnlock;

        // Open, or its unlock item is bought.
        bool Available() const;
    };
    struct WeaponSet {
        // The fists are the weapon of the first slot of type None; index 1 is the melee slot.
        std::vector<WeaponSlot> Slots;
        // While set, slots cannot be chosen, equipped or emptied.
        bool Locked = false;

        bool SlotIsEmpty(int index) const;
        // The slot's template; none for an index outside the set.
        Engine::SceneObject* WeaponInSlot(int index) const;
        int FirstSlotOfType(WeaponSlotTypes type) const;
        const WeaponSlot* GetFirstSlotOfType(WeaponSlotTypes type) const;
        // The first slot of exactly the type with no template.
        const WeaponSlot* GetEmptySlotOfType(WeaponSlotTypes type) const;
        // The first open slot with no template whose type is the wanted one or Universal;
        // -1 if none.
        int GetEmptySlotOfTypeInt(WeaponSlotTypes wantedType) const;
    };
    // The attack asked for, kept until the animation releases it.
    struct AttackTargetParameters {
        Weapons::AttackMethod AttackMethod = Weapons::AttackMethod::None;
        Engine::Ref<HitEntity> Victim;
        Engine::Vector3 Direction{0.0f};
    };

    bool DebugLog = false;
    // Plays the attack and reload sounds.
    Engine::Ref<Engine::AudioSource> AudioSource;
    // The holder, found on the same object at initialisation.
    Engine::Ref<HitEntity> Owner;
    // For switching by archetype.
    std::vector<Engine::Ref<Weapon>> Weapons;
    WeaponSet WeaponSet;
    // The hero's HUD: the ammunition count and the picture of the weapon in hand.
    Engine::Ref<Engine::Text> AmmoText;
    Engine::Ref<Engine::Image> WeaponImage;

    Weapon* CurrentWeapon() const { return currentWeapon.Get(); }
    const AttackTargetParameters& PendingAttack() const { return attackTargetParameters; }
    bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const {
        return weapon && weapon == currentWeapon.Get();
    }

    void Initialization();
    // Puts the weapon in hand away, so a gun's cartridge goes back to its pool and is stored.
    void Deinitialization();
    // Each is ignored while nothing is in hand.
    void Attack();
    void Attack(HitEntity* entity);
    void Attack(const Engine::Vector3& direction);
    // The shot cycle of the animation: the recorded attack runs with the next delayed calls.
    void AttackWithWeapon();
    void Aim() {}
    void Hold() {}
    void LostCurrentWeapon() {}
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
    // A melee animation of that state started: the weapon in hand, when a melee weapon, opens
    // its blow's window.
    void MeleeWeaponAttack(int attackState);
    // The shop's weapon into the slot; the item ID the slot held before (0 when never saved),
    // -1 for a locked set or an index outside it. A temporary equip (a quest's weapon) never
    // runs out and stays out of the saved loadout.
    int EquipWeapon(const Game::Items::GameItemWeapon* weaponItem, int slotIndex, bool temporary);
    void UnEquipWeapon(int slotIndex);
    void LockWeponSet() { WeaponSet.Locked = true; }
    void UnlockWeponSet() { WeaponSet.Locked = false; }
    // Leaving to the menu: the default body puts its weapon away.
    void OnExitToMenu();
    // Switching along the plain list.
    void SwitchWeapon(bool right);
    void GetWeapon(std::string_view name);
    void GetWeapon(int index) { InitWeapon(index); }
    void InitWeapon(int index);
    void AddWeaponInList(Weapon* weapon);
    void RemoveWeaponFromList(Weapon* weapon);
    // The slot type a weapon goes to, by its type.
    static WeaponSlotTypes GetTargetSlot(const Weapon* incWeapon);
    bool WeaponSlotIsEmpty(int targetSlotIndex) const {
        return WeaponSet.SlotIsEmpty(targetSlotIndex);
    }
    // The slot's old instance back to the pool, a new one of its template under its placeholder,
    // put away.
    void UpdateWeaponSlotPlaceholder(int slotIndex);
    // The hero's melee damage factor follows his stats.
    void UpdatePlayerStats();
    void UpdateAmmoText();
    // The gun's count on the HUD, for the hero.
    void UpdateAmmoText(RangedWeapon* rangedWeapon);

    // The handlers bound to the weapon in hand.
    void PerformAttackEvent(Weapon* weapon);
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                            Engine::Vector3 hitPos, Engine::Vector3 hitVector,
                            float defenceReduction);
    void AmmoChanged(Weapon* weapon);
    void RechargeStarted(Weapon* weapon);

    bool CallOperation(std::string_view name, const Engine::OperationArg& arg) override;

private:
    void InitWeapon(Weapon* weapon);
    void DeInitWeapon(Weapon* weapon);
    // Puts the weapon in hand away and makes this one current.
    void MakeCurrent(Weapon* weapon);
    void InvokedAttack();
    bool OwnerIsHero() const;

    Engine::Ref<Weapon> currentWeapon;
    int currentSlotIndex = 0;
    int currentWeaponIndex = 0;
    // The item of each slot equipped for a while only, by its loadout key; the loadout keeps
    // what the slot held before.
    std::map<std::string, int> temporaryItems;
    AttackTargetParameters attackTargetParameters;
    Engine::Ref<Game::Character::CharacterController::Player> player;
    // The hero's MeleeWeaponDamage stat.
    float meleeWeaponDamageMultipler = 1.0f;
};

}  // namespace Game::Weapons
