// A tank: its crew climbs in through the hatch at once, unseen.
#pragma once

#include "game/vehicles/DrivableVehicle.h"

namespace Game::Vehicle {

class DrivableTank : public DrivableVehicle {
public:
    // The tower turns on its own hinge; the barrel elevates in it; the muzzle ends it.
    Engine::Ref<Engine::SceneObject> Tower;
    Engine::Ref<Engine::SceneObject> MainGun;
    Engine::Ref<Engine::SceneObject> MainGunOut;

    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
    // Crushes the NPC it runs into.
    void OnCollisionSpecific(const Engine::Collision& collision) override;

    // The damage of a crushed NPC.
    static constexpr float CrushDamage = 100.0f;
};

}  // namespace Game::Vehicle
