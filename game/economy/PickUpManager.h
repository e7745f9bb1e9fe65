// The scene's pick-up service: the templates of each kind, the drops bodies leave where they die
// (at most 20 lie in the world at once, the oldest goes first), and the record of which
// pick-ups were taken. So far without the pick-up sounds.
#pragma once

#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "game/economy/PickUp.h"

class PickUpManager : public Engine::Component {
public:
    using HealthPackType = Game::PickUps::HealthPackType;

    static constexpr int MaxPlacedPickups = 20;
    static inline int MinMoney = 80;
    static inline int MaxMoney = 120;

    // The templates of every kind, in the order they are tried.
    std::vector<Engine::Ref<Game::PickUps::PickUp>> Pickups;

    // The manager that woke; without one, a new one with no templates, whose placements fail.
    static PickUpManager& Instance();

    // Each fails with its message (see the source) when no template of the kind fits.
    void GenerateMoneyOnPoint(const Engine::Vector3& position);
    void GenerateBulletsOnPoint(const Engine::Vector3& position,
                                Game::Weapons::AmmoTypes bulletsType);
    void GenerateHealthPackOnPoint(const Engine::Vector3& position, HealthPackType healthPackType);
    // The last energy template configured.
    void GenerateEnergyOnPoint(const Engine::Vector3& position);
    void PlacePickupPrefab(Engine::SceneObject& prefab, const Engine::Vector3& position);
    void RegisterPickup(Game::PickUps::PickUp* pickup);
    // Makes room for one more drop.
    void ControllPickupsCount();
    void OnTakedPickup(Game::PickUps::PickUp* pickup);
    bool PickupWasTaked(const Game::PickUps::PickUp* pickup) const;
    int DroppedCount() const { return static_cast<int>(dropedPickup.size()); }

    void Awake() override;

private:
    template <typename Kind>
    struct KindTemplate {
        Engine::Ref<Kind> kind;
        Engine::Ref<Engine::SceneObject> prefab;
    };

    static Engine::Ref<PickUpManager> instance;

    std::vector<KindTemplate<Game::PickUps::MoneyPickup>> moneyPickupPrefabs;
    std::vector<KindTemplate<Game::PickUps::BulletsPickup>> bulletsPickupPrefabs;
    std::vector<KindTemplate<Game::PickUps::HealthPickup>> healthPackPrefabs;
    std::vector<KindTemplate<Game::PickUps::CollectionPickup>> CollectionPackPrefabs;
    Engine::Ref<Engine::SceneObject> energyPrefab;
    // Oldest first.
    std::vector<Engine::Ref<Game::PickUps::PickUp>> dropedPickup;
    // Pooled objects keep their identity between uses.
    std::unordered_set<int64_t> takedPickup;
};
