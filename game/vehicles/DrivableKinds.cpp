// What each kind of vehicle changes of the body.
#include <algorithm>
#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/damage/DamageType.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "game/npc/DriverStatus.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/bikes/BikeController.h"
#include "game/vehicles/bikes/MotorcycleController.h"
#include "game/vehicles/bikes/TwoWheelers.h"
#include "game/vehicles/guns/HelicopterGunController.h"

namespace Game::Vehicle {

namespace Vec3 = Engine::Vec3;
using Engine::Vector3;
using Game::Character::CharacterController::HitEntity;

// ---------------------------------------------------------------------------------------------
// Car

void DrivableCar::Awake() {
    DrivableVehicle::Awake();
    // Emptied first, so that running Awake again can't list a wheel twice.
    wheels.clear();
    for (Engine::WheelCollider* wheel : GetComponentsInChildren<Engine::WheelCollider>(true))
        wheels.emplace_back(wheel);
}

void DrivableCar::OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {
    // The animation needs an undriven car, no other door instance still out, and a model data
    // template; otherwise the call does nothing and the car stays enterable.
    if (controller || vehicleSpecific || !VehicleSpecificPrefab) return;
    VehicleSpecific* instance = nullptr;
    try {
        instance = PoolManager::Instance().GetFromPool<VehicleSpecific>(*VehicleSpecificPrefab);
    } catch (const Game::GameException&) {
        // Model data that no pool can copy (built into the car itself) has no door to swing.
    }
    if (!instance) return;
    vehicleSpecific = instance;
    whileDoorOpenLock = true;
    Engine::Ref<DrivableCar> self = this;
    // The clean-up hangs on the instance's return, so it runs the same way whether the timer or
    // ReturnDoorInstance sends it back. It holds a Ref and checks it, since the car may be gone by
    // then. The simple model comes back only if nobody drives.
    PoolManager::Instance().AddBeforeReturnEvent(instance, [self](Engine::SceneObject&) {
        DrivableCar* car = self.Get();
        if (!car) return;
        car->vehicleSpecific.Reset();
        car->whileDoorOpenLock = false;
        if (!car->controller)
            if (Engine::SceneObject* model = car->SimpleModel.Get()) model->SetActive(true);
    });
    // The instance stands in for the simple model, so the two must not show at once. Placed at
    // zero offset on the body, it covers the same spot.
    if (Engine::SceneObject* model = SimpleModel.Get()) model->SetActive(false);
    Engine::Transform& parent = MainRigidbody() ? MainRigidbody()->GetTransform() : GetTransform();
    instance->GetTransform().SetParent(&parent, false);
    instance->GetTransform().SetLocalPosition(Vec3::Zero);
    instance->GetTransform().SetLocalRotation(Engine::Quat::Identity);
    // One second serves model data that is no CarSpecific. For a CarSpecific, GetOutAnimationTime
    // sets the length in both directions, getting in as well as out.
    float timeDelay = 1.0f;
    if (auto* car = dynamic_cast<CarSpecific*>(instance)) {
        timeDelay = car->GetOutAnimationTime;
        if (Engine::Animator* animator = car->CarAnimator.Get()) {
            animator->SetBool(CarSpecific::EnterInCarAnimatorBool, isGettingIn);
            if (door == VehicleDoor::LeftDoor)
                animator->SetTrigger(CarSpecific::LeftDoorOpenTrigger);
            else if (door == VehicleDoor::RightDoor)
                animator->SetTrigger(CarSpecific::RightDoorOpenTrigger);
        }
    }
    StartRoutine(ReturnToPoolVehicleSpecific(timeDelay));
}

Engine::Routine DrivableCar::ReturnToPoolVehicleSpecific(float timeDelay) {
    // The instance is remembered and compared after each wait. If it was returned meanwhile, or
    // another has taken its place, this routine neither unlocks the door nor returns the newer
    // instance. With a delay of 2 seconds the lock lifts after 1 and the instance goes back after
    // 2.
    const Engine::Ref<VehicleSpecific> instance = vehicleSpecific;
    co_await Engine::WaitForSeconds(timeDelay / 2.0f);
    if (instance && vehicleSpecific.Get() == instance.Get()) whileDoorOpenLock = false;
    co_await Engine::WaitForSeconds(timeDelay / 2.0f);
    if (instance && vehicleSpecific.Get() == instance.Get())
        PoolManager::Instance().ReturnToPool(&instance->GetSceneObject());
}

void DrivableCar::ReturnDoorInstance() {
    if (VehicleSpecific* instance = vehicleSpecific.Get())
        PoolManager::Instance().ReturnToPool(&instance->GetSceneObject());
    // Done here as well as in the return hook, so the car ends up unlocked and without an instance
    // even when there was none to return.
    vehicleSpecific.Reset();
    whileDoorOpenLock = false;
}

void DrivableCar::Drive(Game::Character::CharacterController::Player& driver) {
    // Ends a door animation still playing before the ride is set up. The waiting routine then
    // finds its instance no longer held and does nothing.
    ReturnDoorInstance();
    DrivableVehicle::Drive(driver);
}

void DrivableCar::DeInit() {
    ReturnDoorInstance();
    DrivableVehicle::DeInit();
}

// Sums, over the wheels, the distance from mount to wheel as a share of the suspension travel,
// times the mount's sideways offset from the centre of mass. With mounts 0.8 to each side, a left
// share of 0.25 and a right share of 0.5, the sum is 0.2 - 0.4 = -0.2, and that times the force is
// the torque about the forward axis. Equal shares on both sides cancel out.
void DrivableCar::ApplyStabilization(float force) {
    Engine::Rigidbody* body = MainRigidbody();
    if (!OnGround || !body) return;
    const Engine::Transform* mass = VehiclePoints.CenterOfMass.Get();
    const Vector3 c = mass ? mass->Position() : body->GetTransform().Position();
    const Vector3 right = body->GetTransform().Right();
    float sum = 0.0f;
    for (const auto& ref : wheels) {
        const Engine::WheelCollider* wheel = ref.Get();
        // A travel of zero would divide by zero below, so such a wheel is left out.
        if (!wheel || wheel->SuspensionDistance() <= 0.0f) continue;
        const Vector3 pose = wheel->WorldPoseCenter();
        const Vector3 top = wheel->GetTransform().Position();
        sum += Vec3::Distance(pose, top) / wheel->SuspensionDistance() * Vec3::Dot(c - top, right);
    }
    body->AddRelativeTorque(Vec3::Forward * sum * force);
}

void DrivableCar::FixedUpdate() {
    DrivableVehicle::FixedUpdate();
    // Set after the base step, so this result is the one that stands. A single touching wheel is
    // enough, and a car without wheels is never on the ground. ApplyStabilization relies on this
    // flag.
    OnGround = std::any_of(wheels.begin(), wheels.end(),
                           [](const auto& wheel) { return wheel && wheel->IsGrounded(); });
}

void DrivableCarForTransformer::Init() {
    // The base Init is not called here, so the template is checked first, before the status or the
    // sensor is touched.
    if (!VehicleControllerPrefab)
        throw std::runtime_error(GetSceneObject().Name() +
                                 " DrivableVehicle is missing VehicleControllerPrefab");
    // The health is the robot's.
    if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(false);
    if (Game::Character::WaterSensor* sensor = WaterSensor.Get()) sensor->Init();
}

void DrivableCarForTransformer::FixedUpdate() {
    Game::Enemy::DriverStatus* driver = CurrentDriver.Get();
    // The top of the car, not its centre, has to be below the limit: with a half height of 1 the
    // damage starts under -15. At a fixed step of 0.02 seconds each step takes 0.2 health, with no
    // attacker named. Drivers other than the player are spared.
    if (driver && driver->IsPlayer && GetTransform().Position().y + HalfHeight() < waterDepth)
        driver->OnHit(Game::Character::CharacterController::DamageType::Water, nullptr,
                      DamagePerDrow * Engine::Time::FixedDeltaTime(), GetTransform().Position(),
                      Vec3::Zero, 0.0f);
    DrivableCar::FixedUpdate();
}

// ---------------------------------------------------------------------------------------------
// Motorcycle

bool DrivableMotorcycle::IsAbleToEnter() const {
    // Deep water alone doesn't bar the rider: the sensor must also report water at this moment.
    // Without a sensor the motorcycle stays enterable.
    if (DeepInWater) return !(WaterSensor && WaterSensor->InWater());
    return true;
}

void DrivableMotorcycle::Init() {
    Engine::Rigidbody* body = MainRigidbody();
    // The constraints are saved and lifted so that the base set-up works on a body free to turn,
    // then put back exactly as they were.
    const int constraints = body ? body->Constraints() : Engine::RigidbodyConstraintsNone;
    if (body) body->SetConstraints(Engine::RigidbodyConstraintsNone);
    DrivableVehicle::Init();
    if (body) body->SetConstraints(constraints);
    Engine::Ref<DrivableMotorcycle> self = this;
    PoolManager::Instance().AddBeforeReturnEvent(this, [self](Engine::SceneObject&) {
        DrivableMotorcycle* bike = self.Get();
        if (!bike) return;
        // The pooled motorcycle goes back with its default inertia and no frozen axis, whatever
        // the last ride left on it.
        if (Engine::Rigidbody* own = bike->MainRigidbody()) own->ResetInertiaTensor();
        bike->ConstraintsSetup(false);
    });
}

void DrivableMotorcycle::StopVehicle() {
    for (Engine::WheelCollider* wheel : GetComponentsInChildren<Engine::WheelCollider>(true)) {
        wheel->SetMotorTorque(0.0f);
        wheel->SetBrakeTorque(400.0f);
    }
    // A kinematic body isn't moved by its velocity, so only a simulated one is stopped outright;
    // the wheel brakes then hold it.
    if (Engine::Rigidbody* body = MainRigidbody(); body && !body->IsKinematic())
        body->SetVelocity(Vec3::Zero);
}

void DrivableMotorcycle::Drive(Game::Character::CharacterController::Player& driver) {
    DrivableVehicle::Drive(driver);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.Get());
    // Freezes the roll for the ride so that the motorcycle can't topple sideways.
    ConstraintsSetup(true);
    TwoWheelers::ArmTrigger(BikeTrigger.Get(), true);
}

void DrivableMotorcycle::GetOut() {
    DrivableVehicle::GetOut();
    TwoWheelers::ArmTrigger(BikeTrigger.Get(), false);
}

// ---------------------------------------------------------------------------------------------
// Bicycle

void DrivableBike::Drive(Game::Character::CharacterController::Player& driver) {
    DrivableVehicle::Drive(driver);
    TwoWheelers::ArmTrigger(BikeTrigger.Get(), true);
}

void DrivableBike::GetOut() {
    DrivableVehicle::GetOut();
    TwoWheelers::ArmTrigger(BikeTrigger.Get(), false);
}

void DrivableBike::OnCollisionEnter(const Engine::Collision& collision) {
    const auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    auto* ride = dynamic_cast<BikeController*>(controller.Get());
    // The first contact is read below, so an empty list must leave here. Only a ride by the player
    // under a BikeController can end in a fall.
    if (!interactions || !interactions->inVehicle || !ride || collision.contacts.empty()) return;
    // Only the speed along the contact normal counts: 6 metres per second at 60 degrees to the
    // normal gives 3, so a glancing hit weighs less than a head-on one.
    ride->DropFromSpeed(Vec3::Dot(collision.relativeVelocity, collision.contacts.front().normal));
}

void DrivableMotorcycle::SetDummyDriver(Game::Vehicle::DummyDriver* driver) {
    DrivableVehicle::SetDummyDriver(driver);
    if (!driver) return;
    Game::Enemy::DriverStatus* proxy = driver->DriverStatus.Get();
    if (!proxy) return;
    DrivableVehicle* body = this;
    // Bound through the base type, but the handler is virtual, so the motorcycle's own override
    // answers the event.
    const auto onDamage =
        Engine::Callback<float, HitEntity*>::Of(body, &DrivableVehicle::OnDriverStatusDamageEvent);
    // Setting the same driver again must not subscribe twice, or one hit would be handled twice.
    proxy->DamageEvent.AddUnique(onDamage);
    Engine::Ref<Game::Enemy::DriverStatus> held = proxy;
    Engine::Ref<DrivableMotorcycle> self = this;
    PoolManager::Instance().AddBeforeReturnEvent(
        driver, [held, self, onDamage](Engine::SceneObject&) {
            // Unsubscribed before the driver returns to the pool, and before the motorcycle is
            // checked, so a reused driver can't report its damage here. While a controller is
            // present, the body's constraints are left alone.
            if (Game::Enemy::DriverStatus* p = held.Get()) p->DamageEvent.Remove(onDamage);
            DrivableMotorcycle* bike = self.Get();
            if (!bike || bike->controller) return;
            bike->ConstraintsSetup(false);
            if (Engine::Rigidbody* body = bike->MainRigidbody()) body->ResetInertiaTensor();
        });
}

// The rider is thrown off: the bike falls free with its own inertia.
void DrivableMotorcycle::ThrowRider(HitEntity* attacker, const Vector3& force) {
    Game::Vehicle::DummyDriver* rider = DummyDriver.Get();
    if (!rider) return;
    rider->DropRagdoll(attacker, force, !rider->DriverDead, false, 0.0f);
    ConstraintsSetup(false);
    if (Engine::Rigidbody* body = MainRigidbody()) body->ResetInertiaTensor();
}

void DrivableMotorcycle::OnDriverStatusDamageEvent(float damage, HitEntity* owner) {
    Game::Vehicle::DummyDriver* rider = DummyDriver.Get();
    // Damage without an owner gives no direction to throw in, so it leaves the rider seated.
    if (!rider || !rider->HaveDriver() || !owner) return;
    const Vector3 away = owner->GetTransform().Position() - rider->GetTransform().Position();
    // The vector runs from the rider to the attacker, so the minus pushes the rider away. With the
    // attacker 2 metres along x, a damage of 20 gives -20 along x, times the multiplier; the
    // distance itself doesn't matter.
    ThrowRider(owner, -Vec3::Normalize(away) * damage * DamageForDropMultipler);
}

void DrivableMotorcycle::OnCollisionEnter(const Engine::Collision& collision) {
    DrivableVehicle::OnCollisionEnter(collision);
    if (collision.contacts.empty()) return;
    const Engine::ContactPoint& contact = collision.contacts.front();
    const float s = Vec3::Dot(collision.relativeVelocity, contact.normal);
    // A MotorcycleController gets the impact speed and handles the fall itself; the threshold
    // below concerns the dummy rider.
    if (auto* ride = dynamic_cast<MotorcycleController*>(controller.Get())) ride->DropFromSpeed(s);
    Game::Vehicle::DummyDriver* rider = DummyDriver.Get();
    if (s <= SpeedForDrop || !rider || !rider->HaveDriver()) return;
    // Stays null when the thing hit belongs to no vehicle, such as a wall; otherwise the other
    // vehicle's driver is held responsible.
    HitEntity* attacker = nullptr;
    if (collision.collider)
        if (auto* other =
                collision.collider->GetSceneObject().GetComponentInParent<VehicleStatus>())
            attacker = other->GetVehicleDriver();
    ThrowRider(attacker, contact.normal);
}

void DrivableMotorcycle::ConstraintsSetup(bool isIn) {
    // This replaces the whole set of constraints instead of adding to it, so any other frozen axis
    // is released too.
    if (Engine::Rigidbody* body = MainRigidbody())
        body->SetConstraints(isIn ? Engine::FreezeRotationZ : Engine::RigidbodyConstraintsNone);
}

Vector3 DrivableMotorcycle::GetExitPosition(bool toLeft) const {
    const auto& points = VehiclePoints.EnterFromPositions;
    const size_t i = toLeft ? 0 : 1;
    // Point 0 serves the left side and point 1 the right; a short list or an empty entry falls
    // through to the base's answer.
    if (i < points.size() && points[i]) return points[i]->Position();
    return DrivableVehicle::GetExitPosition(!toLeft);
}

bool DrivableMotorcycle::IsDoorBlockedOffset(Engine::LayerMask mask,
                                             const Engine::Transform& driver, Vector3& offset,
                                             bool) const {
    offset = Vec3::Zero;
    const Engine::Transform& t = GetTransform();
    const Vector3 origin = t.Position() + t.Up() * HalfHeight();
    const auto& points = VehiclePoints.EnterFromPositions;
    const bool left = Engine::Physics::Raycast(origin, -t.Right(), ExitLeftMinDistance, mask.value);
    if (left && !points.empty() && points[0]) offset = points[0]->Position() - driver.Position();
    const bool right =
        Engine::Physics::Raycast(origin, t.Right(), ExitRightMinDistance, mask.value);
    if (right && points.size() > 1 && points[1]) offset = points[1]->Position() - driver.Position();
    // Only both sides blocked counts as blocked, and the way out is then upwards, replacing any
    // offset set above. With one side blocked the result is false, though the offset may be
    // non-zero.
    if (left && right) {
        offset = Vec3::Up * ExitUpMinDistance;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Helicopter

bool DrivableHelicopter::IsGrounded() const {
    const auto* ride = dynamic_cast<const HelicopterController*>(controller.Get());
    // An empty helicopter, or one under another kind of controller, counts as grounded.
    return !ride || ride->IsGrounded();
}

void DrivableHelicopter::Awake() {
    DrivableVehicle::Awake();
    bladesAudioSource = GetComponentInChildren<Engine::AudioSource>(true);
    if (Engine::AudioSource* blades = bladesAudioSource.Get()) blades->Stop();
    maxBladeRotateSpeed = 0.0f;
    // Read from the template, not from a live controller, so the full speed is known before the
    // first ride. It stays 0 when the template has no helicopter controller.
    if (const Engine::SceneObject* ride = VehicleControllerPrefab.Get())
        if (const auto* heli = ride->GetComponent<HelicopterController>())
            maxBladeRotateSpeed = heli->MaxBladesRotateSpeed;
}

void DrivableHelicopter::Init() {
    DrivableVehicle::Init();
    CurrentBladesRotateSpeed = 0.0f;
}

void DrivableHelicopter::FixedUpdate() {
    DrivableVehicle::FixedUpdate();
    // The rotors and the sound use the speed from the start of the step, while the drag below uses
    // the lowered one. Without a controller a speed of 10 takes ten seconds to run down, and the
    // step after it reaches 0 stops the sound.
    const float speed = CurrentBladesRotateSpeed;
    if (speed > 0.0f) {
        if (!controller)
            CurrentBladesRotateSpeed = std::max(0.0f, speed - Engine::Time::FixedDeltaTime());
        if (Engine::Transform* big = BigBlade.Get()) big->Rotate({0.0f, speed, 0.0f});
        if (Engine::Transform* small = SmallBlade.Get()) small->Rotate({speed, 0.0f, 0.0f});
    }
    if (Engine::AudioSource* blades = bladesAudioSource.Get()) {
        if (speed > 0.0f) {
            if (!blades->IsPlaying()) blades->Play();
            // The pitch is the share of full speed: 15 of 20 plays at 0.75. The drag follows the
            // same share of its maximum.
            if (maxBladeRotateSpeed > 0.0f) blades->Pitch = speed / maxBladeRotateSpeed;
        } else if (blades->IsPlaying()) {
            blades->Stop();
        }
    }
    // Without a helicopter controller on the template there is no full speed to measure by.
    if (maxBladeRotateSpeed <= 0.0f) return;
    if (Engine::Rigidbody* body = MainRigidbody())
        body->SetDrag(CurrentBladesRotateSpeed / maxBladeRotateSpeed * RigidbodyMaxDrag);
}

void DrivableHelicopter::Drive(Game::Character::CharacterController::Player& driver) {
    DrivableVehicle::Drive(driver);
    // A tip-over still waiting from the last ride is called off.
    if (evacuation) StopRoutine(evacuation);
    // Cleared so that a later ride or schedule doesn't try to stop a routine that has already
    // ended.
    evacuation = {};
    if (auto* guns = MountRideGun<HelicopterGunController>(GunController.Get(), gunControllerLocal))
        guns->Init(*this, &driver);
}

void DrivableHelicopter::ReturnGuns() {
    ReturnRideGun(gunControllerLocal);
}

void DrivableHelicopter::GetOut() {
    DrivableVehicle::GetOut();
    ReturnGuns();
}

void DrivableHelicopter::DeInit() {
    // The guns are returned here as well as in GetOut, so a helicopter shut down with its driver
    // aboard doesn't keep them.
    DrivableVehicle::DeInit();
    ReturnGuns();
}

void DrivableHelicopter::ScheduleEvacuation(Engine::Routine routine) {
    // One tip-over waits at a time; a new one replaces the old.
    if (evacuation) StopRoutine(evacuation);
    evacuation = StartRoutine(std::move(routine));
}

bool DrivableHelicopter::AddObstacle() {
    const bool added = DrivableVehicle::AddObstacle();
    // The extra obstacles follow the base's answer, so they don't appear when the base adds none.
    if (added)
        if (Engine::SceneObject* more = AdditionalObstacles.Get()) more->SetActive(true);
    return added;
}

void DrivableHelicopter::RemoveObstacle() {
    DrivableVehicle::RemoveObstacle();
    if (Engine::SceneObject* more = AdditionalObstacles.Get(); more && more->ActiveSelf())
        more->SetActive(false);
}

}  // namespace Game::Vehicle
