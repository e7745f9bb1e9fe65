// The world-side body of everything that can be entered and driven: its model points (seat,
// entry and exit points), its health, the switch between its parked and driven set-up, the entry
// test, the exit side and door test, the water check and its return to the pool when it is far
// from the player. The driving itself is a controller the body takes from the pool for each ride.
//
// Sources: DrivableVehicle.cpp (the body), DrivableKinds.cpp (what each kind changes).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/core/pool/IInitable.h"
#include "game/core/pool/PoolEventProcessor.h"
#include "game/core/util/SlowUpdateProc.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleType.h"

namespace Engine {
struct Collision;
class BoxCollider;
class NavMeshObstacle;
class Renderer;
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace Game::Character {
class WaterSensor;
}

namespace Game::Character::CharacterController {
class Player;
class HitEntity;
}  // namespace Game::Character::CharacterController

namespace Game::Enemy {
class DriverStatus;
}

namespace Game::Vehicle {

class DummyDriver;
class VehicleController;
class VehicleSound;
class VehicleStatus;

class DrivableVehicle : public Engine::Component, public IInitable {
public:
    // The model points, set in the template.
    struct VehiclePointsContainer {
        Engine::Ref<Engine::Transform> CenterOfMass;
        Engine::Ref<Engine::Transform> DriverPosition;
        Engine::Ref<Engine::Transform> TrafficDriverPosition;
        // 0 the main entry point, 1 the other side, 3 where an NPC driver is pulled out.
        std::vector<Engine::Ref<Engine::Transform>> EnterFromPositions;
        Engine::Ref<Engine::Transform> JumpOutPosition;
    };

    // [Units: metres per second] at and above which nobody gets in.
    static constexpr float MaxSpeedToEnter = 20.0f;
    static constexpr float BrakeTorqueOnStart = 10.0f;
    static constexpr float MagicConstant = 0.083f;

    static int terrainLayerNumber;
    static int chatacterLayerNumber;
    static int staticObjectLayerNumber;
    static int smallDynamicLayerNumber;
    static int complexStaticObjectLayerNumber;
    static int bigDynamicLayerNumber;
    static int defaultLayerNumber;

    // The simple collider set of the parked vehicle and the wheel set of the driven one.
    Engine::Ref<Engine::SceneObject> VehicleSubstrateColider;
    Engine::Ref<Engine::SceneObject> Wheels;
    // The driving controller's template, taken from the pool for each ride; required.
    Engine::Ref<Engine::SceneObject> VehicleControllerPrefab;
    // The model data of the vehicle: name, size, radio, seat.
    Engine::Ref<VehicleSpecific> VehicleSpecificPrefab;
    // The engine and gear sounds a controller plays; optional.
    Engine::Ref<VehicleSound> SoundsPrefab;
    // Shown while nobody drives.
    Engine::Ref<Engine::SceneObject> SimpleModel;
    // The painted body and its paint choices; painted only when Tuning is set.
    std::vector<Engine::Ref<Engine::Renderer>> BodyRenderers;
    std::vector<Engine::MaterialPtr> BodyMaterials;
    bool Tuning = false;
    bool OnGround = true;
    // Read by the controllers and the shop.
    float Acceleration = 1.0f;
    // [Units: km/h] read by the controllers.
    float MaxSpeed = 100.0f;
    // [Units: health per m/s of impact speed]
    float DamagePerSpeed = 10.0f;
    // [Units: metres per second] slower impacts hurt nothing.
    float SpeedForImpact = 7.0f;
    // Whether hits on static objects and terrain hurt this vehicle.
    bool DamagingFromCollision = true;
    VehiclePointsContainer VehiclePoints;
    Engine::Ref<Game::Character::WaterSensor> WaterSensor;
    // [Units: metres above the body's origin along its up axis] the water may reach before the
    // vehicle counts as deep in it.
    float MaxAcceptableWaterHigh = 0.8f;
    // [Limits: 0..1] per frame the player's skeleton is drawn to the seat.
    float ToSitPositionLerpTic = 0.15f;
    Engine::Ref<Game::Enemy::DriverStatus> CurrentDriver;
    bool AnimateGetInOut = false;
    bool DeepInWater = false;
    // [Units: metres] clear room needed beside the doors, and the height of the exit on top.
    float ExitRightMinDistance = 2.0f;
    float ExitLeftMinDistance = 2.0f;
    float ExitUpMinDistance = 3.0f;
    // The ride's controller; null while nobody drives.
    Engine::Ref<VehicleController> controller;
    // The seated NPC driver, if any.
    Engine::Ref<Game::Vehicle::DummyDriver> DummyDriver;

    // The kind.
    virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
    virtual bool HasExitAnimation() const { return true; }
    virtual bool HasEnterAnimation() const { return true; }
    virtual bool IsControlsPlayerAnimations() const { return false; }
    virtual bool IsAbleToEnter() const;
    // Whether the point is nearer the body's right side than its left.
    virtual bool PointOnTheLeft(const Engine::Vector3& pointPosition) const;
    virtual Engine::Vector3 GetExitPosition(bool toLeft) const;
    // Whether the usual exit side is blocked, with where else to put the driver.
    virtual bool IsDoorBlockedOffset(Engine::LayerMask blockedLayerMask,
                                     const Engine::Transform& driver, Engine::Vector3& offset,
                                     bool horizontalCheckOnly) const;
    virtual void ConstraintsSetup(bool isIn) { (void)isIn; }
    // Anti-roll, called by the driving controller each fixed step; the base vehicle has none.
    virtual void ApplyStabilization(float force) { (void)force; }
    // A two-wheeler leans into the traffic driver's turns; nothing for the base.
    virtual void SteerStabilization(float steer) { (void)steer; }
    // A hit on the driver's seat; the kinds that react to it (a rider thrown off) override it.
    virtual void OnDriverStatusDamageEvent(float damage,
                                           Game::Character::CharacterController::HitEntity* owner) {
        (void)damage;
        (void)owner;
    }
    // Seats an NPC driver: it drives, until it goes back to its pool.
    virtual void SetDummyDriver(Game::Vehicle::DummyDriver* driver);
    virtual void Drive(Game::Character::CharacterController::Player& driver);
    virtual void GetOut();
    virtual bool AddObstacle();
    virtual void RemoveObstacle();
    virtual void StopVehicle();
    // Opens a door as the driver gets in or out; the base vehicle has no door animation.
    virtual void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {
        (void)door, (void)isGettingIn;
    }
    // What a kind does beyond the body's collision damage, for impacts hard enough to hurt.
    virtual void OnCollisionSpecific(const Engine::Collision& collision) { (void)collision; }
    // Lets every wheel's brakes go, so that a push rolls the vehicle instead of sliding it.
    void ReleaseBrakes();

    // [Units: km/h] along the body's forward axis, negative when reversing.
    float Speed() const;
    Engine::Rigidbody* MainRigidbody() const;
    VehicleStatus* GetVehicleStatus() const;
    bool DriverIsVulnerable() const;
    bool IsTransformerCar() const { return isTransformer; }
    void ResetDriver();
    void ChangeSubstrate(bool isSubstrate);
    // Puts the rigid body's centre of mass at the point (scaled as the body is) and gives it the
    // inertia of a solid box the size of its health collider.
    void ApplyCenterOfMass(const Engine::Transform* newCenterOfMass);
    // The vehicle's paint, chosen at random once and kept for the object's life (through its
    // returns to the pool); null without paint choices.
    Engine::MaterialPtr GetBodyMaterial();
    // Puts the paint on each renderer: its only material, or the last one named "Body...".
    void ChangeBodyColor(const std::vector<Engine::Ref<Engine::Renderer>>& renderers);
    // The ride that ended, until its controller has finished.
    VehicleController* OldController() const;

    void Init() override;
    void DeInit() override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

protected:
    // Half the body's height, from its specifics or a car's when it has none.
    float HalfHeight() const;
    void VerySlowUpdate();
    // The hit sound and the controller's particles of a collision, by what was hit.
    void CollisionEffects(const Engine::Collision& collision, float impactSpeed);
    Engine::Routine WaterCheck();
    // The player is put out of a body that goes away with him inside.
    void ReleasePlayerDriver();
    // A ride's gun controller, taken from the pool onto this vehicle and held in `mounted` until
    // `ReturnRideGun`; the pool's taking it back de-initialises it. Null without a template, with
    // one mounted already, or when the pool gives none.
    template <typename Gun>
    Gun* MountRideGun(Engine::SceneObject* prefab, Engine::Ref<Engine::SceneObject>& mounted) {
        Engine::SceneObject* gun = TakeRideGun(prefab, mounted, [](Engine::SceneObject& o) {
            if (auto* g = o.GetComponent<Gun>()) g->DeInit();
        });
        return gun ? gun->GetComponent<Gun>() : nullptr;
    }
    static void ReturnRideGun(Engine::Ref<Engine::SceneObject>& mounted);
    Engine::SceneObject* TakeRideGun(Engine::SceneObject* prefab,
                                     Engine::Ref<Engine::SceneObject>& mounted, PoolEvent deInit);

    bool isTransformer = false;
    Engine::Ref<VehicleController> oldController;
    Engine::Ref<Engine::NavMeshObstacle> obstacle;
    Engine::Ref<Engine::BoxCollider> boxSource;
    mutable Engine::Ref<VehicleStatus> vehStatus;
    mutable Engine::Ref<Engine::Rigidbody> mainRigidbody;
    std::unique_ptr<SlowUpdateProc> verySlowUpdateProc;
    float waterDepth = -1000.0f;
    // Cool-down of the light-object hit sound.
    float hitTimer = 1.0f;
    int bodyMaterialIndex = -1;
    // The wheels found for a brake, kept so that a spawn takes nothing from the heap.
    std::vector<Engine::WheelCollider*> wheelScratch;
    // Counts the rides, so that an ended ride's late callback can tell a new one has begun.
    unsigned rideNumber = 0;
};

}  // namespace Game::Vehicle
