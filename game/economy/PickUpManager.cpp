/*
 * Sorts the configured templates by kind on waking; each Generate call then picks a template and
 * passes it to PlacePickupPrefab, which takes an object from the pool, poses it and registers it.
 * Registration appends to the list of drops, after evicting the oldest when the list is full.
 * Taking or evicting a pick-up puts its instance ID in the taken set, and registering it again
 * removes that ID, so a reused pooled object counts as fresh.
 */
#include "game/economy/PickUpManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"

using Game::PickUps::BulletsPickup;
using Game::PickUps::CollectionPickup;
using Game::PickUps::HealthPickup;
using Game::PickUps::MoneyPickup;
using Game::PickUps::PickUp;

Engine::Ref<PickUpManager> PickUpManager::instance;

namespace {
constexpr const char* HealthPackNames[] = {"Random", "Small", "Medium", "Large"};
}  // namespace

PickUpManager& PickUpManager::Instance() {
    if (PickUpManager* registered = instance.Get()) return *registered;
    PickUpManager* made =
        Engine::SceneObject::Create("PickUpManager")->AddComponent<PickUpManager>();
    // Set here as well as in Awake, so the next call finds this manager whether or not Awake has
    // run by now.
    instance = made;
    return *made;
}

// Splits Pickups into one list per kind, keeping the configured order, which later decides which
// template wins. Empty references are skipped, and so is a pick-up of none of these kinds. Energy
// has a single field instead of a list, so a later template overwrites an earlier one.
void PickUpManager::Awake() {
    instance = this;
    for (const Engine::Ref<PickUp>& ref : Pickups) {
        PickUp* p = ref.Get();
        if (!p) continue;
        Engine::SceneObject* prefab = &p->GetSceneObject();
        if (auto* bullets = dynamic_cast<BulletsPickup*>(p))
            bulletsPickupPrefabs.push_back({bullets, prefab});
        else if (auto* health = dynamic_cast<HealthPickup*>(p))
            healthPackPrefabs.push_back({health, prefab});
        else if (auto* money = dynamic_cast<MoneyPickup*>(p))
            moneyPickupPrefabs.push_back({money, prefab});
        else if (dynamic_cast<Game::PickUps::EnergyPickup*>(p))
            energyPrefab = prefab;
        else if (auto* collection = dynamic_cast<CollectionPickup*>(p))
            CollectionPackPrefabs.push_back({collection, prefab});
    }
}

// Only the first money template is ever placed; further ones are collected but not tried.
void PickUpManager::GenerateMoneyOnPoint(const Engine::Vector3& position) {
    Engine::SceneObject* prefab =
        moneyPickupPrefabs.empty() ? nullptr : moneyPickupPrefabs.front().prefab.Get();
    if (!prefab) throw Game::GameException("Pickup Money not assigned!");
    PlacePickupPrefab(*prefab, position);
}

void PickUpManager::GenerateBulletsOnPoint(const Engine::Vector3& position,
                                           Game::Weapons::AmmoTypes bulletsType) {
    // The first template with the wanted ammunition type wins. An entry whose kind or prefab is
    // gone is passed over, so a later match can still serve.
    for (const auto& entry : bulletsPickupPrefabs) {
        const BulletsPickup* kind = entry.kind.Get();
        if (kind && kind->BulletType == bulletsType && entry.prefab) {
            PlacePickupPrefab(*entry.prefab.Get(), position);
            return;
        }
    }
    throw Game::GameException("Pickup bullets for weapon " +
                              std::string(Game::GlobalComponent::EnumName(bulletsType)) +
                              " not assigned!");
}

void PickUpManager::GenerateHealthPackOnPoint(const Engine::Vector3& position,
                                              HealthPackType healthPackType) {
    // The drawn size goes into its own variable so that the request stays unchanged for the error
    // message below.
    HealthPackType size = healthPackType;
    if (size == HealthPackType::Random)
        size = static_cast<HealthPackType>(Engine::Random::Range(0, 3));
    for (const auto& entry : healthPackPrefabs) {
        const HealthPickup* kind = entry.kind.Get();
        if (kind && kind->HealthPackType == size && entry.prefab) {
            PlacePickupPrefab(*entry.prefab.Get(), position);
            return;
        }
    }
    // The names start at Random, which is -1, so the index is the value plus one: Large is 2 and
    // reads entry 3. The message names what was asked for, so a failed random draw reports
    // "Random" and not the size drawn.
    throw Game::GameException(std::string("Pickup for Helathpack type of ") +
                              HealthPackNames[static_cast<int>(healthPackType) + 1] +
                              " not assigned!");
}

void PickUpManager::GenerateEnergyOnPoint(const Engine::Vector3& position) {
    Engine::SceneObject* prefab = energyPrefab.Get();
    if (!prefab) throw Game::GameException("Energy prefab not assigned!");
    PlacePickupPrefab(*prefab, position);
}

void PickUpManager::PlacePickupPrefab(Engine::SceneObject& prefab,
                                      const Engine::Vector3& position) {
    Engine::SceneObject* placed = PoolManager::Instance().GetFromPool(prefab);
    // When the pool gives no object the drop is silently left out, while a missing template throws
    // in the callers.
    if (!placed) return;
    placed->GetTransform().SetPosition(position);
    placed->GetTransform().SetRotation(Engine::Quat::Identity);
    RegisterPickup(placed->GetComponent<PickUp>());
}

void PickUpManager::RegisterPickup(PickUp* pickup) {
    if (!pickup) return;
    // Room is made before the append, which keeps the limit: with 20 drops listed the oldest goes,
    // leaving 19, and the new one makes 20 again.
    ControllPickupsCount();
    dropedPickup.emplace_back(pickup);
    // The object may carry a taken mark from an earlier use under the same ID; without this,
    // PickupWasTaked would be true for a drop still lying in the world.
    takedPickup.erase(pickup->GetInstanceID());
}

void PickUpManager::ControllPickupsCount() {
    if (static_cast<int>(dropedPickup.size()) < MaxPlacedPickups) return;
    // Copied before the erase, which destroys the list's own element.
    Engine::Ref<PickUp> oldest = dropedPickup.front();
    dropedPickup.erase(dropedPickup.begin());
    if (PickUp* p = oldest.Get()) {
        PoolManager::Instance().ReturnToPool(&p->GetSceneObject());
        // An evicted drop counts as taken too, so code asking PickupWasTaked learns that it is
        // gone. A drop that no longer exists just leaves the list.
        takedPickup.insert(p->GetInstanceID());
    }
}

void PickUpManager::OnTakedPickup(PickUp* pickup) {
    if (!pickup) return;
    takedPickup.insert(pickup->GetInstanceID());
    // A pick-up that was never registered as a drop is simply not found here; its taken mark is
    // still kept.
    std::erase_if(dropedPickup,
                  [pickup](const Engine::Ref<PickUp>& p) { return p.Get() == pickup; });
}

bool PickUpManager::PickupWasTaked(const PickUp* pickup) const {
    return pickup && takedPickup.contains(pickup->GetInstanceID());
}
