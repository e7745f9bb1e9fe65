// A gun: a cartridge and a reserve of ammunition, the timed reload, the state that tells its
// holder whether it may shoot now, the random scatter, the shot or pellet volley through the
// targeting service, tracers and the shot alarm. Two variants change single rules: the minigun
// spins up before it fires, the energy gun shoots on the hero's stamina.
//
// Sources: RangedWeapon.cpp (state, ammunition, reload, shots), RangedWeaponVariants.cpp (the
// minigun and the energy gun).
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/character/movement/AttackState.h"
#include "game/combat/TraceSFX.h"
#include "game/combat/Weapon.h"

class JointAmmoContainer;

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Weapons {

class RangedWeapon : public Weapon {
public:
    using RangedAttackState = Game::Character::CharacterController::RangedAttackState;

    static constexpr float SaveAmmoTime = 5.0f;
    // [Units: seconds] without a state query after which a big gun's model is hidden.
    static constexpr int TimeToDisableBigGunModel = 1;
    static constexpr const char* MuzzleName = "Muzzle";

    Weapons::RangedWeaponType RangedWeaponType = Weapons::RangedWeaponType::Pistol;
    // The model is shown only while the gun is in use.
    bool BigGun = false;
    ShotSFXType ShotSfx = ShotSFXType::Gun;
    TraceSFX::TracerType TracerType = TraceSFX::TracerType::None;
    Engine::AudioClipPtr RechargeSound;
    // [Units: pellets per shot] of a shotgun; none at all when 0 or less.
    int ShotgunBulletsCount = 8;
    // [Units: seconds] [Limits: >= 0]
    float RechargeDelay = 1.0f;
    // [Units: degrees] [Limits: 0 <= value < 90] half-angle of the scatter cone; 0: none.
    float ScatterAngle = 0.0f;
    // [Units: degrees] the camera kick of the hero's shot.
    float FireKickPower = 0.0f;
    // False: reloads need no reserve and the reserve is never touched.
    bool IsFiniteAmmo = true;
    // [Units: metres] of the alarm the hero's shots raise.
    float ShootAlarmRange = 10.0f;
    // Where the shots leave the barrel, facing along it; looked up by name when not set.
    Engine::Ref<Engine::Transform> Muzzle;
    // Shots aimed behind the barrel keep their direction instead of following the camera.
    bool IgnoreMuzzleDirection = false;
    bool IsRecharging = false;
    // The hero's pool of this ammunition; none for NPC and vehicle guns.
    Engine::Ref<JointAmmoContainer> AmmoContainer;
    // [Units: metres] from which an NPC holding this gun fires.
    float RangedFireDistanceNPC = 15.0f;
    // [Units: shots] [Limits: >= 1]
    int AmmoCartridgeCapacity = 1;
    // [Units: shots] the reserve of a gun without an ammunition pool.
    int AmmoOutOfCartridgeCount = 0;
    int ammoInCartridgeCount = 0;
    // [Units: stamina per shot] held by the hero; 0 for ammunition guns.
    float EnergyCost = 0.0f;
    // The direction and the end point of the last pellet's ray.
    Engine::Vector3 LastHitDirectionVector{0.0f};
    Engine::Vector3 LastHitPosition{0.0f};
    // [Units: seconds of game time] of the last attack-state query.
    float LastGetStateTime = -1000.0f;
    AttackEvent AmmoChangedEvent;
    AttackEvent RechargeStartedEvent;
    AttackEvent RechargeSuccessfullEvent;
    // After each pellet's hit handling.
    AttackEvent AfterAttackEvent;

    virtual int AmmoInCartridgeCount() const;
    virtual void SetAmmoInCartridgeCount(int count) { ammoInCartridgeCount = count; }
    // The reserve plus the cartridge.
    virtual int AmmoCount() const;
    // The cartridge, " / " and the reserve; the cartridge alone with infinite ammunition.
    virtual std::string AmmoCountText() const;
    bool IsCartridgeEmpty() const { return AmmoInCartridgeCount() <= 0; }
    // The reserve: the pool's count, or the gun's own without a pool.
    int ReserveCount() const;
    // May start a reload and offer the ammunition advert.
    virtual RangedAttackState GetRangedAttackState();
    // Negative spends (one shot), positive adds to the reserve.
    virtual void ChangeAmmo(int amount);

    // The common first step of every attack: false, doing nothing, unless the state is Shoot.
    bool PrepareAttack();
    void OnShootAlarm(HitEntity* owner, HitEntity* victim);
    void CheckRecharge();
    // Starts the reload routine whatever the state.
    void RechargeCall();
    void RechargeStart();
    void RechargeFinish();
    // Puts the cartridge back into the reserve (stored) and empties it.
    void Discharge();
    // Game time since the reload started over RechargeDelay, not clamped.
    float GetRechargeStatus() const;
    // A fresh random offset to add to a unit shot direction.
    Engine::Vector3 GetScatterVector() const;
    Engine::Vector3 ScatterVector() const { return GetScatterVector(); }
    void SetScatterCalculateFromMuzzle() { scatterCalculateFromMuzzle = true; }
    void MakeShootTrace(const Engine::Vector3& directionVector, float traceLength);
    void PlayRechargeSound(Engine::AudioSource* source) const { PlaySound(source, RechargeSound); }
    // tan(ScatterAngle), set when the gun starts.
    float MaxScatterRadius() const { return maxScatterRadius; }
    Game::Character::CharacterController::Player* HeroOwner() const;

    void Start() override;
    void Update() override;
    void Init() override;
    void DeInit() override;
    // The hero's shot through the crosshair.
    void Attack(HitEntity* owner) override;
    // A shot along a world direction.
    void Attack(HitEntity* owner, const Engine::Vector3& direction) override;
    // A shot aimed at an entity.
    void Attack(HitEntity* owner, HitEntity* victim) override;

protected:
    // The friendly-fire test: a friend of the owner in the line of fire.
    bool FriendInLineOfFire(bool asHuman) const;
    bool OwnerIsHero() const;
    float HeroStamina() const;
    void SpendHeroStamina(float amount);

private:
    Engine::Routine Recharge();
    void SetReserve(int count);
    void SaveReserve();
    void PelletEpilogue(HitEntity* owner, const Engine::Vector3& direction);
    int PelletCount() const;

    static int charactetLayerNumber;
    float rechargeStartTime = 0.0f;
    float saveAmmoTimer = 5.0f;
    bool scatterCalculateFromMuzzle = false;
    Engine::Ref<Game::Character::CharacterController::Player> player;
    float maxScatterRadius = 0.0f;
    bool victimIsPlayer = false;
};

// A gun whose barrel must spin up before it fires and runs down after.
class MinigunRangedWeapon : public RangedWeapon {
public:
    // The barrel.
    Engine::Ref<Engine::SceneObject> RotatedObject;
    // Turns about its up axis when set, else the barrel about its own x axis.
    Engine::Ref<Engine::Transform> RotationAxisY;
    // [Units: degrees per physics step] the spin needed to fire.
    float RotateToShooting = 10.0f;
    // [Units: degrees per physics step per second] spin-up and run-down.
    float CrankingCounter = 1.0f;

    float CurrentRotateSpeed() const { return currentRotateSpeed; }

    RangedAttackState GetRangedAttackState() override;
    void DeInit() override;
    void FixedUpdate() override;

private:
    float currentRotateSpeed = 0.0f;
};

// A gun that shoots on the hero's stamina instead of ammunition and never reloads.
class EnergyAmmoRangedWeapon : public RangedWeapon {
public:
    // [Units: stamina per shot] [Limits: > 0]
    float EnergyPerShot = 1.0f;

    int AmmoInCartridgeCount() const override;
    void SetAmmoInCartridgeCount(int count) override { ammoInCartridgeCount = count; }
    int AmmoCount() const override { return AmmoInCartridgeCount(); }
    std::string AmmoCountText() const override { return std::to_string(AmmoInCartridgeCount()); }
    RangedAttackState GetRangedAttackState() override;
    void ChangeAmmo(int amount) override;
    // Keeps its cartridge and its listeners.
    void DeInit() override {}
};

}  // namespace Game::Weapons
