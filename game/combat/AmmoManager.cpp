/*
 * Keeps the hero's ammunition pools and moves their counts to and from the shop's stored values.
 * The manager gathers the pools among its children on the first lookup, each one loading its
 * count, and later calls find a pool by ammunition type or by item ID. Counts change in memory and
 * reach the store through SaveAmmo, either straight after a pick-up or when the application pauses
 * or quits.
 */
#include "game/combat/AmmoManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/WeaponController.h"
#include "game/core/serialization/KindOf.h"
#include "game/economy/GameItemAmmo.h"
#include "game/economy/ShopManager.h"

using Game::Character::CharacterController::PlayerManager;
using Game::Weapons::AmmoTypes;
using Game::Weapons::RangedWeapon;
using Game::Weapons::WeaponController;

Engine::Ref<AmmoManager> AmmoManager::instance;

namespace {
WeaponController* HeroWeapons() {
    const PlayerManager* players = PlayerManager::Instance();
    return players ? players->WeaponController.Get() : nullptr;
}

// Null when there is no player manager, no weapon controller, or the weapon in hand is not a
// ranged one.
RangedWeapon* HeroGun() {
    const WeaponController* weapons = HeroWeapons();
    return weapons ? dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Pools

void JointAmmoContainer::SaveAmmo() const {
    // A pool without an item has no key to store under and is skipped. The count comes from the
    // virtual getter, so callers check KeepsStoredCount first to avoid storing stamina as
    // ammunition.
    if (const Game::Items::GameItemAmmo* item = GameItemAmmo.Get())
        Game::Shop::ShopManager::SetBIValue(item->ID, GetAmmoCount());
}

void JointAmmoContainer::UpdateAmmo() {
    const Game::Items::GameItemAmmo* item = GameItemAmmo.Get();
    // The stored count replaces the one in memory, so anything added since the last save is lost.
    ammoCount = item ? Game::Shop::ShopManager::GetBIValue(item->ID, false) : 0;
    if (RangedWeapon* gun = HeroGun(); gun && gun->AmmoContainer.Get() == this)
        HeroWeapons()->UpdateAmmoText(gun);
}

void EnergyAmmoContainer::Awake() {
    if (!IsPlayer) return;
    if (const auto* interactions = Game::Character::PlayerInteractionsManager::Instance())
        player = interactions->Player();
}

int EnergyAmmoContainer::GetAmmoCount() const {
    if (!IsPlayer) return ammoCount;
    const Game::Character::CharacterController::Player* hero = player.Get();
    // Stamina is cut to whole shots: 37.9 counts as 37.
    return hero ? static_cast<int>(hero->stats.stamina.Current) : 0;
}

// ---------------------------------------------------------------------------------------------
// The register

AmmoManager* AmmoManager::Instance() {
    // The search runs only while nothing is registered, and its result is kept. This lets callers
    // reach the manager before its Awake has run.
    if (!instance)
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<AmmoManager>();
    return instance.Get();
}

void AmmoManager::Awake() {
    instance = this;
}

void AmmoManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void AmmoManager::Init() {
    if (inited) return;
    // Raised before the loop, so a call that comes back here while the pools are loading returns
    // at once instead of gathering them twice.
    inited = true;
    for (JointAmmoContainer* container : GetComponentsInChildren<JointAmmoContainer>(true)) {
        ammoContainers.emplace_back(container);
        container->UpdateAmmo();
    }
}

JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes neededType) {
    Init();
    for (const Engine::Ref<JointAmmoContainer>& ref : ammoContainers) {
        JointAmmoContainer* container = ref.Get();
        // Pools that are gone or have no item are passed over, so callers can use the item of the
        // returned pool without a null check.
        const Game::Items::GameItemAmmo* item = container ? container->GameItemAmmo.Get() : nullptr;
        if (item && item->AmmoType == neededType) return container;
    }
    return nullptr;
}

void AmmoManager::RefreshAmmoText(AmmoTypes type) const {
    if (RangedWeapon* gun = HeroGun(); gun && gun->AmmoType == type)
        HeroWeapons()->UpdateAmmoText(gun);
}

void AmmoManager::AddAmmo(AmmoTypes neededType) {
    if (neededType == AmmoTypes::None) return;
    if (JointAmmoContainer* container = GetContainer(neededType)) {
        const Game::Items::GameItemAmmo* item = container->GameItemAmmo.Get();
        // One stack is added to the current count: 30 shots and a stack of 20 make 50.
        container->SetAmmoCount(container->AmmoCount() + item->ShopVariables.PerStackAmount);
        // Stored now: a pick-up must outlive a quit before the next reload.
        if (container->KeepsStoredCount()) container->SaveAmmo();
    }
    RefreshAmmoText(neededType);
}

void AmmoManager::UpdateAmmo(AmmoTypes neededType) {
    if (JointAmmoContainer* container = GetContainer(neededType)) container->UpdateAmmo();
}

void AmmoManager::CreateContainer(Game::Items::GameItemAmmo* incAmmoItem) {
    // GetContainer also runs Init, and that has to happen before the new child exists. Otherwise a
    // later Init would gather the child as well, and the pool would be listed twice.
    if (!incAmmoItem || GetContainer(incAmmoItem->AmmoType)) return;
    Engine::SceneObject* pool = Engine::SceneObject::Create(
        std::string(Game::GlobalComponent::EnumName(incAmmoItem->AmmoType)));
    pool->GetTransform().SetParent(&GetTransform(), false);
    auto* container = pool->AddComponent<JointAmmoContainer>();
    container->GameItemAmmo = incAmmoItem;
    // A new pool starts with one stack and does not read a stored count. It is not saved here
    // either; SaveAll does that.
    container->SetAmmoCount(incAmmoItem->ShopVariables.PerStackAmount);
    ammoContainers.emplace_back(container);
}

void AmmoManager::AddContainer(Game::Items::GameItemAmmo* incAmmoItem) {
    if (!incAmmoItem) return;
    Init();
    for (const Engine::Ref<JointAmmoContainer>& ref : ammoContainers) {
        JointAmmoContainer* container = ref.Get();
        const Game::Items::GameItemAmmo* item = container ? container->GameItemAmmo.Get() : nullptr;
        // Matched by item ID, while CreateContainer refuses by type: if another item's pool
        // already covers this type, no new pool is made.
        if (!item || item->ID != incAmmoItem->ID) continue;
        container->SetAmmoCount(container->AmmoCount() + item->ShopVariables.PerStackAmount);
        return;
    }
    CreateContainer(incAmmoItem);
}

void AmmoManager::SaveAll() const {
    // Before the first lookup the list is empty, so this stores nothing and cannot overwrite
    // counts that were not loaded yet.
    for (const Engine::Ref<JointAmmoContainer>& ref : ammoContainers)
        if (const JointAmmoContainer* container = ref.Get();
            container && container->KeepsStoredCount())
            container->SaveAmmo();
}

void AmmoManager::OnApplicationPause(bool paused) {
    // Coming back from a pause stores nothing.
    if (paused) SaveAll();
}

void AmmoManager::OnApplicationQuit() {
    SaveAll();
}
