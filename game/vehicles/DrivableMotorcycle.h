// A motorcycle: entered from either side at any speed, its roll held while ridden.
#pragma once

#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/bikes/BikeTrigger.h"

namespace Game::Vehicle {

class DrivableMotorcycle : public DrivableVehicle {
public:
    // [Units: metres per second] an impact that throws an NPC rider off.
    static constexpr float SpeedForDrop = 5.0f;
    static constexpr float DamageForDropMultipler = 0.003f;

    // Throws the rider off when something runs into him; armed while ridden.
    Engine::Ref<Game::Vehicle::BikeTrigger> BikeTrigger;

    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
    bool IsAbleToEnter() const override;
    // The centre of mass is set with the body free to turn; the pool's return puts the body's
    // own inertia back and lets its roll go.
    void Init() override;
    void StopVehicle() override;
    void Drive(Game::Character::CharacterController::Player& driver) override;
    void GetOut() override;
    // A hit on a seated NPC rider throws it off; so does a crash past 5 m/s.
    void SetDummyDriver(Game::Vehicle::DummyDriver* driver) override;
    void OnDriverStatusDamageEvent(float damage,
                                   Game::Character::CharacterController::HitEntity* owner) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void ConstraintsSetup(bool isIn) override;
    Engine::Vector3 GetExitPosition(bool toLeft) const override;

    bool IsDoorBlockedOffset(Engine::LayerMask blockedLayerMask, const Engine::Transform& driver,
                             Engine::Vector3& offset, bool horizontalCheckOnly) const override;

private:
    void ThrowRider(Game::Character::CharacterController::HitEntity* attacker,
                    const Engine::Vector3& force);
};

}  // namespace Game::Vehicle
