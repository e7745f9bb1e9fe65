/*
 * Ties a character's weapons to its attacks, damage, ammo display and saved loadout. An attack
 * takes two steps: an Attack call records the request, and AttackWithWeapon later has
 * InvokedAttack carry it out on the current weapon. The weapon reports back through events that
 * InitWeapon connects and DeInitWeapon cuts, and the handlers here play effects and pass damage to
 * the victim. Weapons come from a plain list or from slots; both share currentWeapon, so a change
 * puts the old weapon away before the new one is set up.
 */
#include "game/combat/WeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/effects/FireKick.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/WeaponManager.h"
#include "game/controls/hud/UIGame.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/BaseSoundController.h"
#include "game/economy/GameItemWeapon.h"
#include "game/economy/Loadout.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/economy/ShopManager.h"

namespace Game::Weapons {

using Game::Character::CharacterController::Player;

namespace {
constexpr std::string_view InvokedAttackName = "InvokedAttack";
}  // namespace

// The test is on the owner's type, so it answers false while Owner is unset.
bool WeaponController::OwnerIsHero() const {
    return dynamic_cast<const Player*>(Owner.Get()) != nullptr;
}

void WeaponController::Initialization() {
    player = GetComponent<Player>();
    ActivateFists();
    Owner = GetComponent<HitEntity>();
    if (!Owner) Engine::Debug::LogError("Can't find owner!");
    if (OwnerIsHero() && !AmmoText) Engine::Debug::LogError("AmmoText is not set");
    if (auto* sound = GetComponent<BaseSoundController>()) sound->IsInGameSound = true;
    attackTargetParameters.AttackMethod = AttackMethod::None;
    // AddUnique keeps a repeated Initialization from subscribing the same handler twice.
    if (UIGame* hud = UIGame::Instance())
        hud->OnExitInMenu.AddUnique(
            Engine::Event<>::CallbackType::Of(this, &WeaponController::OnExitToMenu));
    UpdatePlayerStats();
}

void WeaponController::OnExitToMenu() {
    const auto* players = Game::Character::CharacterController::PlayerManager::Instance();
    // Several controllers may hear the menu event; only the player manager's default one reacts.
    if (players && players->DefaultWeaponController.Get() == this) Deinitialization();
}

void WeaponController::Deinitialization() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->DeInit();
}

// ---------------------------------------------------------------------------------------------
// Attacks

void WeaponController::Attack() {
    // Without a weapon in hand the request is dropped and the earlier record stays as it was. The
    // other two overloads do the same.
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = AttackMethod::Attack;
}

void WeaponController::Attack(HitEntity* entity) {
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    attackTargetParameters.Victim = entity;
}

void WeaponController::Attack(const Engine::Vector3& direction) {
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
    attackTargetParameters.Direction = direction;
}

void WeaponController::AttackWithWeapon() {
    // The attack is requested by name with no delay; CallOperation matches the same constant and
    // runs InvokedAttack, so both must keep using InvokedAttackName.
    Invoke(InvokedAttackName, 0.0f);
}

bool WeaponController::CallOperation(std::string_view name, const Engine::OperationArg& arg) {
    if (name == InvokedAttackName) {
        InvokedAttack();
        return true;
    }
    // Names not handled here go on to the base class, which keeps its own operations reachable.
    return Component::CallOperation(name, arg);
}

void WeaponController::InvokedAttack() {
    Weapon* weapon = currentWeapon.Get();
    const AttackMethod method = attackTargetParameters.AttackMethod;
    // The method is checked before the weapon, so a shot without any recorded request is logged
    // even with empty hands. Initialization sets the record to None, which ends up here.
    if (method != AttackMethod::Attack && method != AttackMethod::AttackByDirection &&
        method != AttackMethod::AttackEntity) {
        Engine::Debug::LogError("Unsupported attack method!");
        return;
    }
    if (!weapon) return;
    // The record stays: later shot cycles repeat the last request.
    switch (method) {
        case AttackMethod::Attack:
            weapon->Attack(Owner.Get());
            break;
        case AttackMethod::AttackByDirection:
            weapon->Attack(Owner.Get(), attackTargetParameters.Direction);
            break;
        case AttackMethod::AttackEntity:
            weapon->Attack(Owner.Get(), attackTargetParameters.Victim.Get());
            break;
        default:
            Engine::Debug::LogError("Unsupported attack method!");
            break;
    }
}

// Runs once for each attack the weapon reports. The sound is for every weapon; the muzzle effect
// needs a gun with a Muzzle, and the camera kick also needs the hero as owner.
void WeaponController::PerformAttackEvent(Weapon* weapon) {
    if (!weapon) return;
    weapon->PlayAttackSound(AudioSource.Get());
    auto* gun = dynamic_cast<RangedWeapon*>(weapon);
    if (!gun) return;
    if (WeaponManager* manager = WeaponManager::Instance(); manager && gun->Muzzle)
        manager->StartShootSFX(gun->Muzzle.Get(), gun->ShotSfx);
    if (OwnerIsHero())
        if (auto* effects = Game::Character::Effects::EffectManager::Instance()) {
            auto* kick = effects->Create<Game::Character::Effects::FireKick>();
            // The angle is set before Play so that the kick starts with this gun's strength.
            kick->KickAngle = gun->FireKickPower;
            kick->Play();
        }
}

void WeaponController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                          Engine::Vector3 hitPos, Engine::Vector3 hitVector,
                                          float defenceReduction) {
    if (!weapon || !victim) return;
    // The hero's melee stat scales melee blows only. With a multiplier of 1.5, a Damage of 20
    // arrives as 30 from his melee weapon and as 20 from a gun; other owners always get 1.
    const float multiplier = OwnerIsHero() && weapon->Archetype == WeaponArchetype::Melee
                                 ? meleeWeaponDamageMultipler
                                 : 1.0f;
    victim->OnHit(weapon->WeaponDamageType, owner, multiplier * weapon->Damage, hitPos, hitVector,
                  defenceReduction);
}

void WeaponController::AmmoChanged(Weapon* weapon) {
    if (auto* gun = dynamic_cast<RangedWeapon*>(weapon)) UpdateAmmoText(gun);
}

void WeaponController::RechargeStarted(Weapon* weapon) {
    if (auto* gun = dynamic_cast<RangedWeapon*>(weapon)) gun->PlayRechargeSound(AudioSource.Get());
}

// Copies the hero's melee stat into the multiplier used by InflictDamageEvent and refreshes the
// melee weapon in slot 1. It has to run again whenever that stat or that instance changes;
// EquipWeapon calls it after placing a melee weapon. For a transformer or a missing hero the old
// multiplier stays.
void WeaponController::UpdatePlayerStats() {
    const Player* hero = player.Get();
    if (!hero || hero->IsTransformer) return;
    meleeWeaponDamageMultipler = hero->stats.GetPlayerStat(StatsList::MeleeWeaponDamage);
    if (WeaponSet.Slots.size() > 1)
        if (auto* melee = dynamic_cast<MeleeWeapon*>(WeaponSet.Slots[1].WeaponInstance.Get()))
            melee->UpdateStats(hero);
}

void WeaponController::MeleeWeaponAttack(int attackState) {
    // Nothing happens unless the weapon in hand is a melee one.
    if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.Get()))
        melee->MeleeAttack(attackState);
}

// Puts an item into a slot and returns the ID that was there before, 0 for an empty slot or -1
// when the set is locked or the index is out of range. A null weaponItem empties the slot.
int WeaponController::EquipWeapon(const Game::Items::GameItemWeapon* weaponItem, int slotIndex,
                                  bool temporary) {
    if (WeaponSet.Locked || slotIndex < 0 || slotIndex >= static_cast<int>(WeaponSet.Slots.size()))
        return -1;
    const std::string key = Game::Shop::Loadout::KeyFromWeaponSlot(slotIndex);
    // The weapon in hand is swapped for the fists first, because its instance goes back to the
    // pool further down.
    if (slotIndex == currentSlotIndex) ActivateFists();
    if (!Game::Shop::PlayerStoreProfile::CurrentLoadout)
        Game::Shop::PlayerStoreProfile::LoadLoadout();
    Game::Shop::Loadout& loadout = *Game::Shop::PlayerStoreProfile::CurrentLoadout;
    int previous = 0;
    // A lent item hides the saved one. With 12 saved, lending 40 returns 12; equipping 7 for good
    // after that returns 40, drops the loan and saves 7.
    if (auto held = temporaryItems.find(key); held != temporaryItems.end())
        previous = held->second;
    else if (const int* saved = loadout.Weapons.Find(key))
        previous = *saved;
    const int id = weaponItem ? weaponItem->ID : 0;
    // A quest's weapon is lent: the saved record keeps the slot's own item.
    if (temporary) {
        temporaryItems[key] = id;
    } else {
        temporaryItems.erase(key);
        loadout.Weapons[key] = id;
    }
    WeaponSlot& slot = WeaponSet.Slots[static_cast<size_t>(slotIndex)];
    const Weapon* model = weaponItem ? weaponItem->Weapon.Get() : nullptr;
    slot.WeaponPrefab = model ? &model->GetSceneObject() : nullptr;
    UpdateWeaponSlotPlaceholder(slotIndex);
    // This must follow the placeholder update, which replaces the instance. A lent gun gets
    // IsFiniteAmmo false, an owned one true.
    if (auto* gun = dynamic_cast<RangedWeapon*>(slot.WeaponInstance.Get()))
        gun->IsFiniteAmmo = !temporary;
    if (dynamic_cast<MeleeWeapon*>(slot.WeaponInstance.Get())) UpdatePlayerStats();
    // Lending leaves the record unchanged, so there is nothing to save.
    if (!temporary) Game::Shop::PlayerStoreProfile::SaveLoadout();
    return previous;
}

// Clears the slot on all sides: the loan, the saved record, the prefab and the pooled instance.
// Unlike equipping nothing as a temporary item, this also erases the slot's own saved item.
void WeaponController::UnEquipWeapon(int slotIndex) {
    if (WeaponSet.Locked || slotIndex < 0 || slotIndex >= static_cast<int>(WeaponSet.Slots.size()))
        return;
    if (slotIndex == currentSlotIndex) ActivateFists();
    const std::string key = Game::Shop::Loadout::KeyFromWeaponSlot(slotIndex);
    temporaryItems.erase(key);
    if (!Game::Shop::PlayerStoreProfile::CurrentLoadout)
        Game::Shop::PlayerStoreProfile::LoadLoadout();
    Game::Shop::PlayerStoreProfile::CurrentLoadout->Weapons[key] = 0;
    WeaponSlot& slot = WeaponSet.Slots[static_cast<size_t>(slotIndex)];
    slot.WeaponPrefab.Reset();
    if (Weapon* old = slot.WeaponInstance.Get()) PoolManager::Instance().ReturnToPool(old);
    slot.WeaponInstance.Reset();
    Game::Shop::PlayerStoreProfile::SaveLoadout();
}

// ---------------------------------------------------------------------------------------------
// The plain list

void WeaponController::MakeCurrent(Weapon* weapon) {
    // The old weapon loses its event handlers and is hidden before the reference to it is
    // replaced.
    DeInitWeapon(currentWeapon.Get());
    currentWeapon = weapon;
    InitWeapon(weapon);
}

void WeaponController::SwitchWeapon(bool right) {
    const int count = static_cast<int>(Weapons.size());
    if (count < 2) return;
    currentWeaponIndex += right ? 1 : -1;
    // Only the lower end is wrapped here: with three weapons, a step left from 0 gives -1 and then
    // 2. A step right from 2 leaves 3, which InitWeapon wraps to 0.
    if (currentWeaponIndex < 0) currentWeaponIndex += count;
    InitWeapon(currentWeaponIndex);
}

void WeaponController::InitWeapon(int index) {
    const int count = static_cast<int>(Weapons.size());
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: for -1 of 3 this gives -1, then 2, then 2.
    MakeCurrent(Weapons[static_cast<size_t>(((index % count) + count) % count)].Get());
}

void WeaponController::GetWeapon(std::string_view name) {
    if (Weapons.empty()) return;
    for (const Engine::Ref<Weapon>& listed : Weapons)
        if (Weapon* weapon = listed.Get(); weapon && weapon->GetSceneObject().Name() == name) {
            MakeCurrent(weapon);
            return;
        }
    // An unknown name falls back to the first weapon in the list.
    MakeCurrent(Weapons.front().Get());
}

void WeaponController::AddWeaponInList(Weapon* weapon) {
    if (!weapon) return;
    // A weapon already listed is not added again, so stepping through the list meets it once.
    for (const Engine::Ref<Weapon>& listed : Weapons)
        if (listed.Get() == weapon) return;
    Weapons.emplace_back(weapon);
}

void WeaponController::RemoveWeaponFromList(Weapon* weapon) {
    // The switch comes before the erase because ActivateWeaponByType refuses a list of fewer than
    // two. With two weapons listed, erasing first would leave one and no switch would be made.
    ActivateWeaponByType(WeaponArchetype::Melee);
    std::erase_if(Weapons,
                  [weapon](const Engine::Ref<Weapon>& listed) { return listed.Get() == weapon; });
}

// ---------------------------------------------------------------------------------------------
// The HUD

void WeaponController::UpdateAmmoText() {
    UpdateAmmoText(dynamic_cast<RangedWeapon*>(currentWeapon.Get()));
}

void WeaponController::UpdateAmmoText(RangedWeapon* rangedWeapon) {
    Engine::Text* text = AmmoText.Get();
    // The text belongs to the hero's HUD, so guns of other owners do not write to it.
    if (!rangedWeapon || !text || !OwnerIsHero()) return;
    text->SetText(rangedWeapon->AmmoCountText());
}

// ---------------------------------------------------------------------------------------------
// Slots

bool WeaponController::WeaponSlot::Available() const {
    // A slot without an unlocking item is open to all; otherwise that item must have been bought.
    const Game::Items::GameItem* unlock = BuyToUnlock.Get();
    return !unlock || Game::Shop::ShopManager::BoughtAlredy(unlock);
}

bool WeaponController::WeaponSet::SlotIsEmpty(int index) const {
    // An index out of range counts as empty too, since WeaponInSlot returns null for it.
    return WeaponInSlot(index) == nullptr;
}

Engine::SceneObject* WeaponController::WeaponSet::WeaponInSlot(int index) const {
    if (index < 0 || index >= static_cast<int>(Slots.size())) return nullptr;
    return Slots[static_cast<size_t>(index)].WeaponPrefab.Get();
}

int WeaponController::WeaponSet::FirstSlotOfType(WeaponSlotTypes type) const {
    for (size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].WeaponSlotType == type) return static_cast<int>(i);
    return -1;
}

const WeaponController::WeaponSlot* WeaponController::WeaponSet::GetFirstSlotOfType(
    WeaponSlotTypes type) const {
    const int index = FirstSlotOfType(type);
    // The pointer leads into Slots itself and must not be kept across a change to that container.
    return index < 0 ? nullptr : &Slots[static_cast<size_t>(index)];
}

const WeaponController::WeaponSlot* WeaponController::WeaponSet::GetEmptySlotOfType(
    WeaponSlotTypes type) const {
    // Takes an exact type match and ignores whether the slot is unlocked; GetEmptySlotOfTypeInt is
    // the stricter search in that respect.
    for (const WeaponSlot& slot : Slots)
        if (slot.WeaponSlotType == type && !slot.WeaponPrefab) return &slot;
    return nullptr;
}

int WeaponController::WeaponSet::GetEmptySlotOfTypeInt(WeaponSlotTypes wantedType) const {
    for (size_t i = 0; i < Slots.size(); ++i) {
        const WeaponSlot& slot = Slots[i];
        // A universal slot fits any wanted type. The first match in slot order wins, so a
        // universal slot placed earlier is chosen before a dedicated one.
        const bool fits =
            slot.WeaponSlotType == wantedType || slot.WeaponSlotType == WeaponSlotTypes::Universal;
        if (fits && slot.Available() && !slot.WeaponPrefab) return static_cast<int>(i);
    }
    return -1;
}

WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon* incWeapon) {
    if (!incWeapon) return WeaponSlotTypes::None;
    switch (incWeapon->Type) {
        case WeaponTypes::None:
            return WeaponSlotTypes::None;
        case WeaponTypes::Melee:
            return WeaponSlotTypes::Melee;
        case WeaponTypes::Pistol:
        case WeaponTypes::SMG:
            return WeaponSlotTypes::Additional;
        case WeaponTypes::Rifle:
        case WeaponTypes::Shotgun:
            return WeaponSlotTypes::Main;
        case WeaponTypes::Heavy:
            return WeaponSlotTypes::Heavy;
        case WeaponTypes::FireEyes:
            return WeaponSlotTypes::FireEyes;
    }
    // Reached only by a type that the switch does not list.
    return WeaponSlotTypes::Universal;
}

// Rebuilds the slot's instance from its prefab. The old instance goes back to the pool first, and
// with no prefab the slot simply stays without one. The caller must have put the weapon away if it
// was in hand.
void WeaponController::UpdateWeaponSlotPlaceholder(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(WeaponSet.Slots.size())) return;
    WeaponSlot& slot = WeaponSet.Slots[static_cast<size_t>(slotIndex)];
    PoolManager& pool = PoolManager::Instance();
    if (Weapon* old = slot.WeaponInstance.Get()) pool.ReturnToPool(old);
    slot.WeaponInstance.Reset();
    Engine::SceneObject* prefab = slot.WeaponPrefab.Get();
    if (!prefab) return;
    Engine::SceneObject* instance = pool.GetFromPool(*prefab);
    Weapon* weapon = instance ? instance->GetComponent<Weapon>() : nullptr;
    if (!weapon) return;
    Engine::Transform& t = instance->GetTransform();
    Engine::SceneObject* holder = slot.Placeholder.Get();
    t.SetParent(holder ? &holder->GetTransform() : &GetTransform(), false);
    // A pooled object may still carry the placement of its last use, so position, rotation and
    // scale are all reset under the new parent.
    t.SetLocalPositionAndRotation(Engine::Vector3(0.0f), Engine::Quat::Identity);
    t.SetLocalScale(Engine::Vector3(1.0f));
    slot.WeaponInstance = weapon;
    // The instance waits hidden until InitWeapon activates it.
    instance->SetActive(false);
}

void WeaponController::ActivateFists() {
    if (WeaponSet.Locked) {
        Weapon* weapon = currentWeapon.Get();
        const Engine::Image* picture = WeaponImage.Get();
        // A locked set keeps its weapon; it is set up again only when the HUD shows another
        // weapon's picture.
        if (weapon && picture && picture->GetSprite() != weapon->image) InitWeapon(weapon);
        return;
    }
    for (const WeaponSlot& slot : WeaponSet.Slots) {
        // The first slot of type None holds the fists. Without such a slot the current weapon
        // stays in hand.
        if (slot.WeaponSlotType != WeaponSlotTypes::None) continue;
        DeInitWeapon(currentWeapon.Get());
        currentWeapon = slot.WeaponInstance;
        InitWeapon(currentWeapon.Get());
        return;
    }
}

void WeaponController::HideWeapon() {
    // Only the model is switched off: the weapon stays current and its event handlers stay
    // connected, so ShowWeapon can simply turn it on again.
    if (Weapon* weapon = currentWeapon.Get()) weapon->GetSceneObject().SetActive(false);
}

void WeaponController::ShowWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->GetSceneObject().SetActive(true);
}

void WeaponController::ChooseSlot(int slotIndex) {
    if (WeaponSet.Locked || slotIndex < 0 || slotIndex >= static_cast<int>(WeaponSet.Slots.size()))
        return;
    DeInitWeapon(currentWeapon.Get());
    // An empty slot may be chosen too: the current weapon is then null, InitWeapon does nothing,
    // and attack requests are dropped.
    currentWeapon = WeaponSet.Slots[static_cast<size_t>(slotIndex)].WeaponInstance;
    InitWeapon(currentWeapon.Get());
    currentSlotIndex = slotIndex;
}

bool WeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    if (Weapons.size() < 2) return false;
    for (const Engine::Ref<Weapon>& listed : Weapons) {
        Weapon* weapon = listed.Get();
        if (!weapon || weapon->Archetype != archetype) continue;
        // A gun with no ammo left is passed over, and the search goes on to the next weapon of the
        // archetype.
        if (auto* gun = dynamic_cast<RangedWeapon*>(weapon); gun && gun->AmmoCount() <= 0) continue;
        DeInitWeapon(currentWeapon.Get());
        currentWeapon = weapon;
        InitWeapon(weapon);
        return true;
    }
    return false;
}

void WeaponController::CheckReloadOnWakeUp() {
    // An empty gun in hand has its recharge finished at once.
    if (auto* gun = dynamic_cast<RangedWeapon*>(currentWeapon.Get());
        gun && gun->IsCartridgeEmpty())
        gun->RechargeFinish();
}

// Makes a weapon ready for use: picture, visibility, owner, events and ammo text. It does not set
// currentWeapon, so callers assign that themselves.
void WeaponController::InitWeapon(Weapon* weapon) {
    if (!weapon) return;
    if (Engine::Image* picture = WeaponImage.Get()) picture->SetSprite(weapon->image);
    weapon->GetSceneObject().SetActive(true);
    weapon->Init();
    // Clearing before adding leaves this controller as the sole listener. ActivateFists can set up
    // a weapon again without putting it away, and a second handler would then double its sounds
    // and damage.
    weapon->PerformAttackEvent.Clear();
    weapon->PerformAttackEvent.Add(
        Weapon::AttackEvent::CallbackType::Of(this, &WeaponController::PerformAttackEvent));
    weapon->InflictDamageEvent.Clear();
    weapon->InflictDamageEvent.Add(
        Weapon::DamageEvent::CallbackType::Of(this, &WeaponController::InflictDamageEvent));
    auto* gun = dynamic_cast<RangedWeapon*>(weapon);
    Engine::Text* text = AmmoText.Get();
    // Only guns without an energy cost report ammo here; for all other weapons the ammo text is
    // hidden.
    if (gun && gun->EnergyCost == 0.0f) {
        gun->AmmoChangedEvent.Clear();
        gun->AmmoChangedEvent.Add(
            Weapon::AttackEvent::CallbackType::Of(this, &WeaponController::AmmoChanged));
        gun->RechargeStartedEvent.Clear();
        gun->RechargeStartedEvent.Add(
            Weapon::AttackEvent::CallbackType::Of(this, &WeaponController::RechargeStarted));
        if (text) text->SetEnabled(true);
        UpdateAmmoText(gun);
    } else if (text) {
        text->SetEnabled(false);
    }
}

void WeaponController::DeInitWeapon(Weapon* weapon) {
    if (!weapon) return;
    // The handlers go first, so nothing the weapon does in DeInit reaches this controller as an
    // attack or a hit.
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    weapon->DeInit();
    if (Engine::Text* text = AmmoText.Get()) text->SetEnabled(false);
    weapon->GetSceneObject().SetActive(false);
}

}  // namespace Game::Weapons
