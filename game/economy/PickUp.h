// The pick-ups lying in the city: the base spins its visible part and puts the object away when
// taken; each kind carries what it gives. So far the kinds that bodies drop and that respawn
// points look for, without the taking by touch and the kinds' own effects.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/combat/WeaponTypes.h"

namespace Game::PickUps {

class PickUp : public Engine::Component {
public:
    // The visible part that spins.
    Engine::Ref<Engine::SceneObject> RotateCenter;

    // Taken now: the manager records it and the object goes back to the pool.
    virtual void TakePickUp();
    // Back to the pool; destroyed when it did not come from one.
    void ReturnPickup();

    void Update() override;
};

class MoneyPickup : public PickUp {};

class BulletsPickup : public PickUp {
public:
    Game::Weapons::AmmoTypes BulletType = Game::Weapons::AmmoTypes::mm9;
};

enum class HealthPackType : int { Random = -1, Small = 0, Medium = 1, Large = 2 };

class HealthPickup : public PickUp {
public:
    PickUps::HealthPackType HealthPackType = PickUps::HealthPackType::Small;
};

// The energy a transformer robot leaves in a transformers game.
class EnergyPickup : public PickUp {};

// A collectible of a collection set.
class CollectionPickup : public PickUp {};

}  // namespace Game::PickUps
