#include "game/vehicles/DrivableVehicle.h"

#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/player/Player.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/core/flow/GameManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/DriverStatus.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Vehicle {

namespace Vec3 = Engine::Vec3;
using Engine::Vector3;
using Game::Character::CharacterController::Faction;

int DrivableVehicle::terrainLayerNumber = -1;
int DrivableVehicle::chatacterLayerNumber = -1;
int DrivableVehicle::staticObjectLayerNumber = -1;
int DrivableVehicle::smallDynamicLayerNumber = -1;
int DrivableVehicle::complexStaticObjectLayerNumber = -1;
int DrivableVehicle::bigDynamicLayerNumber = -1;
int DrivableVehicle::defaultLayerNumber = -1;

namespace {
void Resolve(int& number, const char* name) {
    if (number == -1) number = Engine::LayerMask::NameToLayer(name);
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
        boxSource = source->SourceCollider();
        source->SetRootVehicle(this);
    }
    verySlowUpdateProc = std::make_unique<SlowUpdateProc>([this] { VerySlowUpdate(); }, 10.0f);
    isTransformer = GetComponent<CarTransformer>() != nullptr;
}

void DrivableVehicle::OnEnable() {
    StopVehicle();
    StartRoutine(WaterCheck());
}

void DrivableVehicle::Init() {
    if (!VehicleControllerPrefab)
        throw std::runtime_error(Engine::Format(
            "{0} DrivableVehicle is missing VehicleControllerPrefab", GetSceneObject().Name()));
    if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(true);
    if (!WaterSensor) WaterSensor = GetComponentInChildren<Game::Character::WaterSensor>(true);
    if (Game::Character::WaterSensor* sensor = WaterSensor.Get()) sensor->Init();
}

void DrivableVehicle::DeInit() {
    // Whoever still sits inside is put out first: nobody stays seated in a pooled body.
    ReleasePlayerDriver();
    AnimateGetInOut = true;
    if (VehicleController* ride = controller.Get()) {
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
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions) interactions->VehicleLost(*this);
}

// ---------------------------------------------------------------------------------------------
// Queries

Engine::Rigidbody* DrivableVehicle::MainRigidbody() const {
    if (!mainRigidbody) mainRigidbody = GetComponent<Engine::Rigidbody>();
    return mainRigidbody.Get();
}

VehicleStatus* DrivableVehicle::GetVehicleStatus() const {
    if (!vehStatus) vehStatus = GetComponentInChildren<VehicleStatus>(true);
    return vehStatus.Get();
}

bool DrivableVehicle::DriverIsVulnerable() const {
    const VehicleStatus* status = GetVehicleStatus();
    return !status || !status->IsArmored;
}

float DrivableVehicle::Speed() const {
    const Engine::Rigidbody* body = MainRigidbody();
    if (!body) return 0.0f;
    return Vec3::Dot(body->Velocity(), GetTransform().Forward()) * 3.6f;
}

bool DrivableVehicle::IsAbleToEnter() const {
    const Engine::Rigidbody* body = MainRigidbody();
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
    if (i < points.size() && points[i]) return points[i]->Position();
    return GetTransform().Position() - GetTransform().Right() * ExitLeftMinDistance;
}

bool DrivableVehicle::IsDoorBlockedOffset(Engine::LayerMask mask, const Engine::Transform& driver,
                                          Vector3& offset, bool horizontalCheckOnly) const {
    const Engine::Transform& t = GetTransform();
    const Vector3 origin = t.Position() + t.Up() * HalfHeight();
    bool blocked = Engine::Physics::Raycast(origin, -t.Right(), ExitLeftMinDistance, mask.value);
    if (!horizontalCheckOnly) {
        if (const auto* capsule = driver.GetSceneObject().GetComponent<Engine::CapsuleCollider>()) {
            const Vector3 up = driver.Up();
            const Vector3 top = driver.Position() + driver.Rotation() * capsule->Center() +
                                up * (capsule->Height() / 2.0f);
            blocked =
                blocked || Engine::Physics::Raycast(top, -up, capsule->Height() * 0.8f, mask.value);
        }
    }
    if (blocked) {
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
    return (VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 2.0f) * 0.5f;
}

// ---------------------------------------------------------------------------------------------
// Rides

void DrivableVehicle::Drive(Game::Character::CharacterController::Player& driver) {
    if (!VehicleControllerPrefab || controller) return;
    ChangeSubstrate(false);
    if (VehicleStatus* status = GetVehicleStatus()) status->SetFaction(driver.Faction);
    if (Engine::Rigidbody* body = MainRigidbody(); body && !body->IsKinematic())
        body->SetVelocity(Vec3::Zero);
    auto* ride = PoolManager::Instance().GetFromPool<VehicleController>(*VehicleControllerPrefab);
    if (!ride) return;
    Engine::Ref<Engine::SceneObject> simple = SimpleModel.Get();
    PoolManager::Instance().AddBeforeReturnEvent(ride, [simple](Engine::SceneObject&) {
        if (Engine::SceneObject* model = simple.Get()) model->SetActive(true);
    });
    ride->GetTransform().SetParent(&GetTransform(), false);
    ride->GetTransform().SetLocalPosition(Vec3::Zero);
    ride->GetTransform().SetLocalRotation(Engine::Quat::Identity);
    controller = ride;
    ride->Init(*this);
    if (Engine::SceneObject* model = SimpleModel.Get()) model->SetActive(false);
    AnimateGetInOut = true;
}

void DrivableVehicle::GetOut() {
    CurrentDriver.Reset();
    if (VehicleController* ride = controller.Get()) {
        oldController = ride;
        controller.Reset();
        Engine::Ref<DrivableVehicle> self = this;
        ride->DeInit([self] {
            DrivableVehicle* body = self.Get();
            if (!body) return;
            body->ChangeSubstrate(true);
            if (VehicleController* old = body->oldController.Get()) {
                body->oldController.Reset();
                PoolManager::Instance().ReturnToPool(&old->GetSceneObject());
            }
        });
    }
    if (VehicleStatus* status = GetVehicleStatus()) status->SetFaction(Faction::NoneFaction);
}

VehicleController* DrivableVehicle::OldController() const {
    return oldController.Get();
}

void DrivableVehicle::ResetDriver() {
    CurrentDriver.Reset();
    if (VehicleStatus* status = GetVehicleStatus()) status->SetFaction(Faction::NoneFaction);
}

void DrivableVehicle::ChangeSubstrate(bool isSubstrate) {
    Engine::SceneObject* wheels = Wheels.Get();
    Engine::SceneObject* parked = VehicleSubstrateColider.Get();
    if (!wheels || !parked) return;
    wheels->SetActive(!isSubstrate);
    parked->SetActive(isSubstrate);
}

void DrivableVehicle::StopVehicle() {
    for (Engine::WheelCollider* wheel : GetComponentsInChildren<Engine::WheelCollider>(true))
        wheel->SetBrakeTorque(BrakeTorqueOnStart);
}

void DrivableVehicle::ReleaseBrakes() {
    for (Engine::WheelCollider* wheel : GetComponentsInChildren<Engine::WheelCollider>(true))
        wheel->SetBrakeTorque(0.0f);
}

bool DrivableVehicle::AddObstacle() {
    if (obstacle) return false;
    auto* carve = GetSceneObject().AddComponent<Engine::NavMeshObstacle>();
    if (const Engine::BoxCollider* box = boxSource.Get()) {
        carve->Size = box->Size();
        carve->Center = box->Center();
    }
    carve->Carving = true;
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
    if (const Game::Character::WaterSensor* sensor = WaterSensor.Get())
        waterDepth = sensor->CurrWaterSurfaceHeight();
    if (DeepInWater && WaterSensor && WaterSensor->InWater())
        if (Game::Enemy::DriverStatus* driver = CurrentDriver.Get())
            driver->Drowning(waterDepth, 1.0f);
}

Engine::Routine DrivableVehicle::WaterCheck() {
    for (;;) {
        const Engine::Transform& t = GetTransform();
        DeepInWater = waterDepth > (t.Position() + t.Up() * MaxAcceptableWaterHigh).y;
        co_await Engine::WaitForSeconds(0.5f);
    }
}

void DrivableVehicle::VerySlowUpdate() {
    SectorManager* sectors = nullptr;
    try {
        sectors = &SectorManager::Instance();
    } catch (const std::exception&) {
        return;
    }
    if (sectors->IsInActiveSector(GetTransform().Position())) return;
    if (!PoolManager::Instance().ReturnToPool(&GetSceneObject())) {
        if (Game::Managers::GameManager::ShowDebugs)
            Engine::Debug::Log("Shouldn't happen: Vehicle Destroy on DrivableVehicle");
        Engine::Destroy(&GetSceneObject());
    }
}

}  // namespace Game::Vehicle
