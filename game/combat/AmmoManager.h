// The hero's ammunition: one pool per ammunition type, shared by every gun of that type and kept
// in the shop's owned-item table under the pool's ammunition item.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/combat/WeaponTypes.h"

namespace Game::Items {
class GameItemAmmo;
}

namespace Game::Character::CharacterController {
class Player;
}

// One pool of one ammunition type.
class JointAmmoContainer : public Engine::Component {
public:
    // The shop's item of this ammunition: its ID keys the stored count.
    Engine::Ref<Game::Items::GameItemAmmo> GameItemAmmo;

    int AmmoCount() const { return GetAmmoCount(); }
    void SetAmmoCount(int count) { ammoCount = count; }
    // [Units: shots] the reserve.
    virtual int GetAmmoCount() const { return ammoCount; }
    // A pool whose count is the hero's stamina has nothing of its own to store.
    virtual bool KeepsStoredCount() const { return true; }

    // Stores the count under the item's ID.
    void SaveAmmo() const;
    // Reads the stored count (0 when none) and refreshes the hero's ammunition text when his
    // gun draws on this pool.
    void UpdateAmmo();

protected:
    int ammoCount = 0;
};

// A pool of energy: for the hero, his stamina is the count.
class EnergyAmmoContainer : public JointAmmoContainer {
public:
    bool IsPlayer = false;

    int GetAmmoCount() const override;
    bool KeepsStoredCount() const override { return !IsPlayer; }

    void Awake() override;

private:
    Engine::Ref<Game::Character::CharacterController::Player> player;
};

class AmmoManager : public Engine::Component {
public:
    // The registered manager; searched in the scene on first use and whenever none is.
    static AmmoManager* Instance();

    // The first pool of the type, or null.
    JointAmmoContainer* GetContainer(Game::Weapons::AmmoTypes neededType);
    // One purchase stack more in the type's pool, stored at once; nothing without a pool.
    void AddAmmo(Game::Weapons::AmmoTypes neededType);
    // The type's pool reads its stored count again.
    void UpdateAmmo(Game::Weapons::AmmoTypes neededType);
    // The pool of the item's type, named after the type, unless one exists.
    void CreateContainer(Game::Items::GameItemAmmo* incAmmoItem);
    // One stack more in the pool of that item, or a new pool for it.
    void AddContainer(Game::Items::GameItemAmmo* incAmmoItem);
    // Stores every pool that keeps a count of its own.
    void SaveAll() const;
    const std::vector<Engine::Ref<JointAmmoContainer>>& Containers() const {
        return ammoContainers;
    }

    void Awake() override;
    void OnDestroy() override;
    // Leaving the game for a while or for good keeps what was added since the last store.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Init();
    void RefreshAmmoText(Game::Weapons::AmmoTypes type) const;

    static Engine::Ref<AmmoManager> instance;
    std::vector<Engine::Ref<JointAmmoContainer>> ammoContainers;
    bool inited = false;
};
