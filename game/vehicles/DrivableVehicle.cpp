/*
 * Runs the shared life of a vehicle: it waits parked on a simple collider, takes a pooled
 * controller for each ride and gives it back when the ride ends. Drive and GetOut swap colliders,
 * model, faction and controller between those two states, and a ride counter keeps a late end of
 * one ride from disturbing the next. Fixed steps feed the water depth to a slower check that
 * decides on drowning, while collisions turn into sound, particles and damage. A slow update sends
 * vehicles left outside the active sectors back to the pool.
 */
#include "game/vehicles/DrivableVehicle.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"
#include "game/character/damage/DamageType.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/interactions/Transformer.h"
#include "game/character/player/Player.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/core/flow/GameManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/DriverStatus.h"
#include "game/quests/GameEventManager.h"
#include "game/traffic/TrafficDriver.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Vehicle {

namespace Vec3 = Engine::Vec3;
using Engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::GlobalComponent::TypeOfSound;
using Game::GlobalComponent::Qwest::IEvent;

// Shared by all vehicles; -1 means not looked up yet. Awake fills them in, and the collision code
// compares against them.
int DrivableVehicle::terrainLayerNumber = -1;
int DrivableVehicle::chatacterLayerNumber = -1;
int DrivableVehicle::staticObjectLayerNumber = -1;
int DrivableVehicle::smallDynamicLayerNumber = -1;
int DrivableVehicle::complexStaticObjectLayerNumber = -1;
int DrivableVehicle::bigDynamicLayerNumber = -1;
int DrivableVehicle::defaultLayerNumber = -1;

namespace {
void Resolve(int& number, const char* name) {
    // A number already found is kept, so later vehicles skip the lookup by name.
    if (number == -1) number = Engine::LayerMask::NameToLayer(name);
}

// Raised on the scene's event hub when there is one.
void RaiseVehicleEvent(void (IEvent::*event)(DrivableVehicle*), DrivableVehicle& vehicle) {
    Game::GlobalComponent::Qwest::GameEventManager* hub = nullptr;
    try {
        // Instance can throw when the scene has no hub. The event is then dropped, so rides work
        // in scenes without quests.
        hub = &Game::GlobalComponent::Qwest::GameEventManager::Instance();
    } catch (const std::exception&) {
        return;
    }
    // The member pointer picks the callback, which lets one helper raise every vehicle event used
    // here.
    if (hub->Event) ((*hub->Event).*event)(&vehicle);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

void DrivableVehicle::Awake() {
    Resolve(terrainLayerNumber, "Terrain");
    Resolve(chatacterLayerNumber, "Character");
    Resolve(staticObjectLayerNumber, "SimpleStaticObject");
    Resolve(smallDynamicLayerNumber, "SmallDynamic");
    Resolve(complexStaticObjectLayerNumber, "ComplexStaticObject");
    Resolve(bigDynamicLayerNumber, "BigDynamic");
    Resolve(defaultLayerNumber, "Default");
    AnimateGetInOut = true;
    if (auto* source = GetComponentInChildren<VehicleSource>(true)) {
        // The box is kept for AddObstacle, which copies its size and centre.
        boxSource = source->SourceCollider();
        source->SetRootVehicle(this);
    }
    // The callback holds a plain pointer to this vehicle; the vehicle owns the updater, and
    // FixedUpdate drives it.
    verySlowUpdateProc = std::make_unique<SlowUpdateProc>([this] { VerySlowUpdate(); }, 10.0f);
    // Looked up once here, because IsAbleToEnter turns everybody away from a transformer, whatever
    // its speed.
    isTransformer = GetComponent<CarTransformer>() != nullptr;
}

// Each enabling brakes the wheels again and starts a fresh water check.
void DrivableVehicle::OnEnable() {
    StopVehicle();
    StartRoutine(WaterCheck());
}

void DrivableVehicle::Init() {
    // Checked before anything else is changed: Drive takes its controller from this prefab and
    // would silently do nothing without it.
    if (!VehicleControllerPrefab)
        throw std::runtime_error(Engine::Format(
            "{0} DrivableVehicle is missing VehicleControllerPrefab", GetSceneObject().Name()));
    if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(true);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.Get());
    ChangeBodyColor(BodyRenderers);
    // A sensor assigned beforehand wins; otherwise the children are searched, inactive ones
    // included.
    if (!WaterSensor) WaterSensor = GetComponentInChildren<Game::Character::WaterSensor>(true);
    if (Game::Character::WaterSensor* sensor = WaterSensor.Get()) sensor->Init();
}

void DrivableVehicle::DeInit() {
    // Whoever still sits inside is put out first: nobody stays seated in a pooled body.
    ReleasePlayerDriver();
    AnimateGetInOut = true;
    if (VehicleController* ride = controller.Get()) {
        // Cleared before the controller goes back, so whatever runs during the return already sees
        // a vehicle without a ride.
        controller.Reset();
        PoolManager::Instance().ReturnToPool(&ride->GetSceneObject());
    }
    RemoveObstacle();
    if (Game::Character::WaterSensor* sensor = WaterSensor.Get()) sensor->Reset();
    DeepInWater = false;
}

void DrivableVehicle::OnDestroy() {
    ReleasePlayerDriver();
}

void DrivableVehicle::ReleasePlayerDriver() {
    using Game::Character::PlayerInteractionsManager;
    // The manager may be gone, for example when OnDestroy runs late; there is then nobody to tell.
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions) interactions->VehicleLost(*this);
}

// ---------------------------------------------------------------------------------------------
// Queries

Engine::Rigidbody* DrivableVehicle::MainRigidbody() const {
    // Found on first use and cached even from const callers. A failed search is not remembered, so
    // the next call looks again.
    if (!mainRigidbody) mainRigidbody = GetComponent<Engine::Rigidbody>();
    return mainRigidbody.Get();
}

VehicleStatus* DrivableVehicle::GetVehicleStatus() const {
    if (!vehStatus) vehStatus = GetComponentInChildren<VehicleStatus>(true);
    return vehStatus.Get();
}

bool DrivableVehicle::DriverIsVulnerable() const {
    const VehicleStatus* status = GetVehicleStatus();
    // A vehicle without a status counts as unarmoured, so its driver can be hurt.
    return !status || !status->IsArmored;
}

float DrivableVehicle::Speed() const {
    const Engine::Rigidbody* body = MainRigidbody();
    if (!body) return 0.0f;
    // Only the part of the velocity along the nose counts, turned from metres per second into
    // km/h: 10 m/s ahead gives 36, the same in reverse gives -36, and a pure sideways slide gives
    // 0.
    return Vec3::Dot(body->Velocity(), GetTransform().Forward()) * 3.6f;
}

bool DrivableVehicle::IsAbleToEnter() const {
    const Engine::Rigidbody* body = MainRigidbody();
    // Unlike Speed(), this is the full velocity in any direction and in metres per second, so
    // MaxSpeedToEnter is compared in that unit. A vehicle without a body counts as standing still.
    const float speed = body ? Vec3::Magnitude(body->Velocity()) : 0.0f;
    return speed < MaxSpeedToEnter && !isTransformer;
}

bool DrivableVehicle::PointOnTheLeft(const Vector3& pointPosition) const {
    const Engine::Transform& t = MainRigidbody() ? MainRigidbody()->GetTransform() : GetTransform();
    const Vector3 right = t.Position() + t.Right();
    const Vector3 left = t.Position() - t.Right();
    return Vec3::SqrMagnitude(pointPosition - right) < Vec3::SqrMagnitude(pointPosition - left);
}

Vector3 DrivableVehicle::GetExitPosition(bool toLeft) const {
    const auto& points = VehiclePoints.EnterFromPositions;
    const size_t i = toLeft ? 1 : 0;
    // A list that is too short or an unset entry falls through to a point ExitLeftMinDistance out
    // from the vehicle's left side.
    if (i < points.size() && points[i]) return points[i]->Position();
    return GetTransform().Position() - GetTransform().Right() * ExitLeftMinDistance;
}

// The result says whether the left side is blocked, and the offset is filled in either way. It is
// a world-space displacement, not a position.
bool DrivableVehicle::IsDoorBlockedOffset(Engine::LayerMask mask, const Engine::Transform& driver,
                                          Vector3& offset, bool horizontalCheckOnly) const {
    const Engine::Transform& t = GetTransform();
    // Probing from half height keeps the side rays off the ground under the vehicle.
    const Vector3 origin = t.Position() + t.Up() * HalfHeight();
    bool blocked = Engine::Physics::Raycast(origin, -t.Right(), ExitLeftMinDistance, mask.value);
    if (!horizontalCheckOnly) {
        if (const auto* capsule = driver.GetSceneObject().GetComponent<Engine::CapsuleCollider>()) {
            const Vector3 up = driver.Up();
            // The second probe runs down through the driver's own capsule, from its top over 80%
            // of its height. For a capsule 2 m tall it starts 1 m above the centre and ends 0.6 m
            // below it, so the ground at the feet does not count as an obstacle.
            const Vector3 top = driver.Position() + driver.Rotation() * capsule->Center() +
                                up * (capsule->Height() / 2.0f);
            blocked =
                blocked || Engine::Physics::Raycast(top, -up, capsule->Height() * 0.8f, mask.value);
        }
    }
    if (blocked) {
        // With the left blocked the right side is tried next, and the way up is the last resort
        // when both are shut.
        if (Engine::Physics::Raycast(origin, t.Right(), ExitRightMinDistance, mask.value))
            offset = Vec3::Up * ExitUpMinDistance;
        else
            offset = t.Right() * ExitRightMinDistance;
        return true;
    }
    offset = -t.Right() * ExitLeftMinDistance;
    return false;
}

float DrivableVehicle::HalfHeight() const {
    // Without a specific prefab a height of 2 is assumed, which gives 1.
    return (VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 2.0f) * 0.5f;
}

// ---------------------------------------------------------------------------------------------
// Rides

void DrivableVehicle::Drive(Game::Character::CharacterController::Player& driver) {
    // A vehicle that already has a controller ignores a second Drive, so one ride cannot replace
    // another without GetOut.
    if (!VehicleControllerPrefab || controller) return;
    // The wheels must be active for the ride; the parked collider goes off in the same step.
    ChangeSubstrate(false);
    if (VehicleStatus* status = GetVehicleStatus()) {
        status->SetCameraIgnoreCollision();
        status->SetFaction(driver.Faction);
    }
    // A kinematic body is not moved by its velocity, so only a dynamic one is stopped.
    if (Engine::Rigidbody* body = MainRigidbody(); body && !body->IsKinematic())
        body->SetVelocity(Vec3::Zero);
    auto* ride = PoolManager::Instance().GetFromPool<VehicleController>(*VehicleControllerPrefab);
    if (!ride) return;
    // The callback holds the model by reference and not the vehicle, and checks it when it runs.
    // Whichever way the controller goes back to the pool, the simple model hidden below is shown
    // again.
    Engine::Ref<Engine::SceneObject> simple = SimpleModel.Get();
    PoolManager::Instance().AddBeforeReturnEvent(ride, [simple](Engine::SceneObject&) {
        if (Engine::SceneObject* model = simple.Get()) model->SetActive(true);
    });
    ride->GetTransform().SetParent(&GetTransform(), false);
    // A pooled controller may still carry the pose of an earlier ride, so it is put onto the
    // vehicle's origin before Init.
    ride->GetTransform().SetLocalPosition(Vec3::Zero);
    ride->GetTransform().SetLocalRotation(Engine::Quat::Identity);
    controller = ride;
    // Counted for each ride that really starts; GetOut compares it to recognise a callback that
    // arrives too late.
    ++rideNumber;
    ride->Init(*this);
    if (Engine::SceneObject* model = SimpleModel.Get()) model->SetActive(false);
    // A taken traffic car is no longer driven by the traffic.
    if (auto* traffic = GetComponentInChildren<Game::Traffic::TrafficDriver>())
        PoolManager::Instance().ReturnToPool(traffic);
    RaiseVehicleEvent(&IEvent::GetIntoVehicleEvent, *this);
    AnimateGetInOut = true;
}

void DrivableVehicle::GetOut() {
    // The driver is let go at once, while the controller may need longer to finish.
    CurrentDriver.Reset();
    if (VehicleController* ride = controller.Get()) {
        // Kept reachable through OldController() until its own callback has run, while the empty
        // controller field already allows a new Drive.
        oldController = ride;
        controller.Reset();
        // The callback may come seconds later (a door animation): it hands back its own ride's
        // controller, and leaves the collider sets and the event alone once a new ride began.
        Engine::Ref<DrivableVehicle> self = this;
        Engine::Ref<VehicleController> ended = ride;
        // If ride 3 ends and ride 4 starts before the callback runs, 3 no longer equals 4: the
        // controller of ride 3 is returned, but the wheels of ride 4 stay active and no exit event
        // is raised.
        const unsigned endedRide = rideNumber;
        ride->DeInit([self, ended, endedRide] {
            DrivableVehicle* body = self.Get();
            // Cleared only if it still names this controller, since a later GetOut may have put a
            // newer one here.
            if (body && body->oldController.Get() == ended.Get()) body->oldController.Reset();
            if (VehicleController* old = ended.Get())
                PoolManager::Instance().ReturnToPool(&old->GetSceneObject());
            if (!body || body->rideNumber != endedRide || body->controller) return;
            body->ChangeSubstrate(true);
            RaiseVehicleEvent(&IEvent::GetOutVehicleEvent, *body);
        });
    }
    // Camera and faction do not wait for the callback; they are reset as soon as the driver
    // leaves.
    if (VehicleStatus* status = GetVehicleStatus()) {
        status->RemoveCameraIgnoreCollision();
        status->SetFaction(Faction::NoneFaction);
    }
}

void DrivableVehicle::SetDummyDriver(Game::Vehicle::DummyDriver* driver) {
    if (!driver) return;
    DummyDriver = driver;
    CurrentDriver = driver->DriverStatus.Get();
    Engine::Ref<DrivableVehicle> self = this;
    // Seat and driver are cleared when the dummy goes back to the pool. The vehicle is held by
    // reference because it may be gone by then.
    PoolManager::Instance().AddBeforeReturnEvent(driver, [self](Engine::SceneObject&) {
        DrivableVehicle* body = self.Get();
        if (!body) return;
        body->DummyDriver.Reset();
        using Game::Character::PlayerInteractionsManager;
        const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        // When this is the vehicle the player used last, driver and faction may be the player's by
        // now, so they are left as they are.
        if (interactions && interactions->LastDrivableVehicle.Get() == body) return;
        body->ResetDriver();
    });
}

VehicleController* DrivableVehicle::OldController() const {
    return oldController.Get();
}

void DrivableVehicle::ResetDriver() {
    CurrentDriver.Reset();
    if (VehicleStatus* status = GetVehicleStatus()) status->SetFaction(Faction::NoneFaction);
}

// True selects the parked collider, false the wheels.
void DrivableVehicle::ChangeSubstrate(bool isSubstrate) {
    Engine::SceneObject* wheels = Wheels.Get();
    Engine::SceneObject* parked = VehicleSubstrateColider.Get();
    // Both sets are needed for a swap. With only one present nothing is switched, so the vehicle
    // does not lose the only one it has.
    if (!wheels || !parked) return;
    wheels->SetActive(!isSubstrate);
    parked->SetActive(isSubstrate);
}

void DrivableVehicle::ApplyCenterOfMass(const Engine::Transform* newCenterOfMass) {
    Engine::Rigidbody* body = MainRigidbody();
    if (!body) return;
    Engine::Transform& t = GetTransform();
    // The marker's position is local, so it is scaled with the vehicle: at a uniform scale of 2, a
    // marker 0.5 below the origin puts the centre 1 below it.
    if (newCenterOfMass) body->SetCenterOfMass(newCenterOfMass->LocalPosition() * t.LocalScale());
    const VehicleStatus* status = GetVehicleStatus();
    const auto* collider =
        status ? status->GetSceneObject().GetComponent<Engine::Collider>() : nullptr;
    // Without a collider to measure, the body keeps the inertia its colliders give it: a tensor
    // of zero would leave it unable to turn.
    if (!collider) return;
    // The bounds are measured with the body upright, so they are the collider's own size.
    const Engine::Quaternion rotation = t.Rotation();
    // Bounds are aligned to the world axes, so a turned vehicle would measure too large: a box of
    // 2 by 4 turned by 45 degrees would read about 4.24 both ways.
    t.SetRotation(Engine::Quat::Identity);
    const Vector3 size = collider->GetBounds().Size();
    const float m = body->Mass() * MagicConstant;
    // As for a solid box, each axis takes the squares of the two sizes across it. A size of (2, 1,
    // 4) gives 17, 20 and 5 before the factor, so rolling about the long axis is easiest.
    body->SetInertiaTensor({(size.y * size.y + size.z * size.z) * m,
                            (size.x * size.x + size.z * size.z) * m,
                            (size.x * size.x + size.y * size.y) * m});
    body->SetInertiaTensorRotation(Engine::Quat::Identity);
    // Spin built up under the old tensor is dropped; a kinematic body is skipped.
    if (!body->IsKinematic()) body->SetAngularVelocity(Vec3::Zero);
    // The upright pose was only for measuring. This has to come last, on the one path that changed
    // the rotation.
    t.SetRotation(rotation);
}

Engine::MaterialPtr DrivableVehicle::GetBodyMaterial() {
    if (BodyMaterials.empty()) return nullptr;
    // The pick is random once and then kept, so every part and every later call gets the same
    // paint. An index that no longer fits, such as 4 in a list of 3, is drawn again.
    if (bodyMaterialIndex < 0 || bodyMaterialIndex >= static_cast<int>(BodyMaterials.size()))
        bodyMaterialIndex = Engine::Random::Range(0, static_cast<int>(BodyMaterials.size()));
    return BodyMaterials[static_cast<size_t>(bodyMaterialIndex)];
}

void DrivableVehicle::ChangeBodyColor(const std::vector<Engine::Ref<Engine::Renderer>>& renderers) {
    if (!Tuning) return;
    Engine::MaterialPtr paint = GetBodyMaterial();
    if (!paint) return;
    for (const auto& ref : renderers) {
        Engine::Renderer* renderer = ref.Get();
        if (!renderer) continue;
        // Read in place: a copy of every renderer's list would take the heap at every spawn.
        const std::vector<Engine::MaterialPtr>& shared = renderer->SharedMaterials();
        // A single material is taken to be the body paint, whatever its name.
        if (shared.size() == 1) {
            renderer->SetSharedMaterial(paint);
            continue;
        }
        // Searched from the last slot back, and only the first match is painted: with Body, Glass,
        // BodyTrim, slot 2 changes and slot 0 stays. The test before the decrement also ends the
        // loop at zero, where an unsigned index cannot go negative.
        for (size_t i = shared.size(); i-- > 0;)
            if (shared[i] && shared[i]->Name.starts_with("Body")) {
                // Already the right paint, so the list need not be copied.
                if (shared[i] == paint) break;
                // The list read in place belongs to the renderer and is const, so the change goes
                // into a copy. Leaving the loop after handing it over matters, because the
                // reference may not outlive the old list.
                std::vector<Engine::MaterialPtr> materials = shared;
                materials[i] = paint;
                renderer->SetSharedMaterials(std::move(materials));
                break;
            }
    }
}

void DrivableVehicle::StopVehicle() {
    wheelScratch.clear();
    // Inactive children are included, because ChangeSubstrate switches the wheels off while the
    // vehicle is parked. The member buffer is reused to spare an allocation on each call.
    GetSceneObject().GetComponentsInChildren(wheelScratch, true);
    for (Engine::WheelCollider* wheel : wheelScratch) wheel->SetBrakeTorque(BrakeTorqueOnStart);
}

// Undoes StopVehicle, reaching inactive wheels in the same way.
void DrivableVehicle::ReleaseBrakes() {
    wheelScratch.clear();
    GetSceneObject().GetComponentsInChildren(wheelScratch, true);
    for (Engine::WheelCollider* wheel : wheelScratch) wheel->SetBrakeTorque(0.0f);
}

bool DrivableVehicle::AddObstacle() {
    // One obstacle at a time; the result is true only for the call that added it.
    if (obstacle) return false;
    auto* carve = GetSceneObject().AddComponent<Engine::NavMeshObstacle>();
    // Without a source box the obstacle keeps its default size and centre.
    if (const Engine::BoxCollider* box = boxSource.Get()) {
        carve->Size = box->Size();
        carve->Center = box->Center();
    }
    carve->Carving = true;
    // The hole in the navigation mesh is cut even while the vehicle moves, not just once it has
    // come to rest.
    carve->CarveOnlyStationary = false;
    obstacle = carve;
    return true;
}

void DrivableVehicle::RemoveObstacle() {
    if (Engine::NavMeshObstacle* carve = obstacle.Get()) Engine::Destroy(carve);
    obstacle.Reset();
}

// ---------------------------------------------------------------------------------------------
// Steps

void DrivableVehicle::FixedUpdate() {
    if (verySlowUpdateProc) verySlowUpdateProc->ProceedOnFixedUpdate();
    // Falls by 2 a second, so the 1.0 set by a light hit is used up after half a second. The
    // countdown stops once it reaches -1.
    if (hitTimer > -1.0f) hitTimer -= 2.0f * Engine::Time::FixedDeltaTime();
    if (const Game::Character::WaterSensor* sensor = WaterSensor.Get())
        waterDepth = sensor->CurrWaterSurfaceHeight();
    // DeepInWater is refreshed only twice a second, so the sensor is asked as well. The driver
    // drowns a little on every fixed step, and the event is raised each time too.
    if (DeepInWater && WaterSensor && WaterSensor->InWater())
        if (Game::Enemy::DriverStatus* driver = CurrentDriver.Get()) {
            driver->Drowning(waterDepth, 1.0f);
            RaiseVehicleEvent(&IEvent::VehicleDrawingEvent, *this);
        }
    if (DeepInWater)
        if (Game::Vehicle::DummyDriver* seated = DummyDriver.Get();
            seated && seated->HaveDriver()) {
            // The dummy is dropped as a ragdoll first; ResetDriver then clears CurrentDriver,
            // which ends the drowning above from the next step on.
            seated->DropRagdoll(nullptr, Vec3::Zero, false, true, waterDepth);
            ResetDriver();
        }
}

void DrivableVehicle::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.contacts.empty() || !collision.collider) {
        CollisionEffects(collision, 0.0f);
        return;
    }
    const Engine::ContactPoint& contact = collision.contacts.front();
    // Only the speed along the contact normal counts. At 20 m/s, a hit 30 degrees off the normal
    // gives about 17.3, while a scrape at 80 degrees gives about 3.5.
    const float s = Vec3::Dot(collision.relativeVelocity, contact.normal);
    // Effects come before the threshold below, so a bump too soft to do damage can still be heard.
    CollisionEffects(collision, s);
    // A crash hurts by how hard it was, whichever way the physics reported the normal.
    const float impact = std::fabs(s);
    // This also skips OnCollisionSpecific, so the reaction of a derived vehicle needs the same
    // minimum impact.
    if (impact < SpeedForImpact) return;
    const int layer = collision.collider->GetSceneObject().Layer();
    HitEntity* driver = CurrentDriver.Get();
    if (layer == bigDynamicLayerNumber) {
        const Engine::SceneObject& other = collision.collider->GetSceneObject();
        // The collider may sit above or below the status in the other vehicle's tree, so children
        // are searched first and parents second.
        VehicleStatus* status = other.GetComponentInChildren<VehicleStatus>(true);
        if (!status) status = other.GetComponentInParent<VehicleStatus>();
        if (status)
            status->OnHit(DamageType::Collision, driver, impact * DamagePerSpeed, contact.point,
                          Vec3::Normalize(contact.point - GetTransform().Position()), 0.0f);
    }
    // Damage to this vehicle itself comes only from scenery and terrain here; against a big
    // dynamic object the branch above hurts the other side.
    if (DamagingFromCollision && (layer == complexStaticObjectLayerNumber ||
                                  layer == staticObjectLayerNumber || layer == terrainLayerNumber))
        if (VehicleStatus* own = GetVehicleStatus())
            own->OnHit(DamageType::Collision, driver, impact * DamagePerSpeed, contact.point,
                       Vec3::Normalize(contact.normal), 0.0f);
    OnCollisionSpecific(collision);
}

void DrivableVehicle::CollisionEffects(const Engine::Collision& collision, float impactSpeed) {
    if (collision.contacts.empty() || !collision.collider) return;
    const Engine::SceneObject& other = collision.collider->GetSceneObject();
    const int layer = other.Layer();
    // The sign depends on the direction of the normal, so the sound thresholds use the size alone.
    const float a = std::fabs(impactSpeed);
    const bool heavy = a >= 30.0f;
    TypeOfSound sound = TypeOfSound::None;
    bool particles = false;
    if (layer == terrainLayerNumber) {
        // Touching the ground is routine for a vehicle and makes neither sound nor particles.
        return;
    } else if (layer == chatacterLayerNumber && a > 7.0f) {
        // A player who is a transformer sounds like metal, anyone else like a person.
        const bool robot = other.CompareTag("Player") &&
                           other.GetComponent<Game::Character::Transformer>() != nullptr;
        sound = robot ? TypeOfSound::CarHitCar : TypeOfSound::CarHitHuman;
    } else if (layer == staticObjectLayerNumber || layer == complexStaticObjectLayerNumber) {
        sound = heavy ? TypeOfSound::StrongCarHit : TypeOfSound::CarHit;
        particles = true;
    } else if ((layer == bigDynamicLayerNumber && a > 7.0f) || layer == defaultLayerNumber) {
        // Big dynamic objects need more than 7 to get here, the default layer any speed at all: at
        // 10 both give the ordinary car sound, from 30 the strong one.
        sound = heavy ? TypeOfSound::StrongCarHit : TypeOfSound::CarHitCar;
        particles = true;
    } else if (layer == smallDynamicLayerNumber && a > 2.0f) {
        if (const Engine::Rigidbody* body = collision.rigidbody) {
            // A light body sounds only once the timer has dropped below zero, so a heap of small
            // things does not make a noise for each piece. Bodies of mass 5 or more stay silent,
            // and an object without a body is treated like scenery.
            if (body->Mass() < 5.0f && hitTimer < 0.0f) {
                sound = TypeOfSound::CarHitHuman;
                hitTimer = 1.0f;
            }
        } else {
            sound = heavy ? TypeOfSound::StrongCarHit : TypeOfSound::CarHit;
            particles = true;
        }
    }
    if (sound != TypeOfSound::None)
        if (auto* sounds = Game::GlobalComponent::PointSoundManager::Instance())
            sounds->PlaySoundAtPoint(collision.contacts.front().point, sound);
    if (particles)
        if (VehicleController* ride = controller.Get()) ride->Particles(collision);
}

Engine::Routine DrivableVehicle::WaterCheck() {
    for (;;) {
        const Engine::Transform& t = GetTransform();
        // Despite its name, waterDepth holds the height of the water surface, and it is compared
        // with a point above the vehicle along its own up axis. At height 10 with a limit of 1.5,
        // the water must pass 11.5 when upright but only 8.5 when upside down.
        DeepInWater = waterDepth > (t.Position() + t.Up() * MaxAcceptableWaterHigh).y;
        co_await Engine::WaitForSeconds(0.5f);
    }
}

void DrivableVehicle::VerySlowUpdate() {
    // Without a grid every place counts as near.
    const SectorManager* sectors = SectorManager::InstanceIfAwake();
    // Only a vehicle outside the active sectors goes on to be removed.
    if (!sectors || sectors->IsInActiveSector(GetTransform().Position())) return;
    // The traffic sends its own cars back when they are out of sight.
    if (GetComponentInChildren<Game::Traffic::TrafficDriver>()) return;
    // A vehicle the pool does not take back is destroyed instead, so it does not stay behind in
    // the world.
    if (!PoolManager::Instance().ReturnToPool(&GetSceneObject())) {
        if (Game::Managers::GameManager::ShowDebugs)
            Engine::Debug::Log("Shouldn't happen: Vehicle Destroy on DrivableVehicle");
        Engine::Destroy(&GetSceneObject());
    }
}

Engine::SceneObject* DrivableVehicle::TakeRideGun(Engine::SceneObject* prefab,
                                                  Engine::Ref<Engine::SceneObject>& mounted,
                                                  PoolEvent deInit) {
    // Null means there is nothing to set up: no prefab, a gun already mounted, or none from the
    // pool. The caller initialises only a gun it gets back.
    if (!prefab || mounted) return nullptr;
    Engine::SceneObject* gun = PoolManager::Instance().GetFromPool(*prefab);
    if (!gun) return nullptr;
    mounted = gun;
    // Hooked up as soon as the gun is taken, so the clean-up is in place before the caller sets
    // the gun up.
    PoolManager::Instance().AddBeforeReturnEvent(gun, std::move(deInit));
    gun->GetTransform().SetParent(&GetTransform(), false);
    gun->GetTransform().SetLocalPosition(Engine::Vec3::Zero);
    gun->GetTransform().SetLocalRotation(Engine::Quat::Identity);
    return gun;
}

// The reference is the caller's own field and ends up empty in every case, so a repeated call is
// harmless and the next ride can mount again.
void DrivableVehicle::ReturnRideGun(Engine::Ref<Engine::SceneObject>& mounted) {
    if (Engine::SceneObject* gun = mounted.Get()) PoolManager::Instance().ReturnToPool(gun);
    mounted.Reset();
}

}  // namespace Game::Vehicle
