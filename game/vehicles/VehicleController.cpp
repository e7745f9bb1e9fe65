/*
 * Runs the part of a ride common to all vehicles: model data, controls, camera, engine sound, and
 * the engine's on and off state. Init binds one vehicle and sets IsInitialized at the end; DeInit
 * clears that flag first and releases what Init took. In between, FixedUpdate decides on each step
 * whether the engine runs, and calls the virtual Drowning and EnableEngine so that a derived ride
 * can add its own reaction.
 */
#include "game/vehicles/VehicleController.h"

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/controls/log/DangerIndicator.h"
#include "game/controls/panels/Controls.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/RadioManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Vehicle {

// A type set on the controller wins over the vehicle's own; with neither, the ride counts as a
// car.
Game::Vehicle::VehicleType VehicleController::GetVehicleType() const {
    if (VehicleType != Game::Vehicle::VehicleType::None) return VehicleType;
    const DrivableVehicle* vehicle = Vehicle.Get();
    return vehicle ? vehicle->GetVehicleType() : Game::Vehicle::VehicleType::Car;
}

void VehicleController::Init(DrivableVehicle& vehicle) {
    pooledSpecific = false;
    if (Game::Vehicle::VehicleSpecific* prefab = vehicle.VehicleSpecificPrefab.Get()) {
        if (!prefab->GetSceneObject().IsTemplatePrototype()) {
            // Model data built into the body itself serves every ride as it stands.
            VehicleSpecific = prefab;
        } else if (auto* data = PoolManager::Instance().GetFromPool<Game::Vehicle::VehicleSpecific>(
                       prefab->GetSceneObject())) {
            data->GetTransform().SetParent(&GetTransform(), false);
            data->GetTransform().SetLocalPosition(Engine::Vec3::Zero);
            data->GetTransform().SetLocalRotation(Engine::Quat::Identity);
            VehicleSpecific = data;
            // Remembers that the data was borrowed, so DeInit returns it; data built into the body
            // must never go to the pool.
            pooledSpecific = true;
        }
    }
    MainRigidbody = vehicle.MainRigidbody();
    // Read before ApplyCenterOfMass below can move it, so the body's original centre is kept.
    if (const Engine::Rigidbody* body = MainRigidbody.Get())
        primordialCenterOfMass = body->CenterOfMass();
    // Must be set before the controls are chosen, because GetVehicleType may fall back on the
    // vehicle.
    Vehicle = &vehicle;
    Controls::SetControlsByVehicle(GetVehicleType());
    SetCameraFollowTarget(vehicle);
    if (auto* interactions = Game::Character::PlayerInteractionsManager::Instance())
        player = interactions->Player();
    vehicle.ApplyCenterOfMass(vehicle.VehiclePoints.CenterOfMass.Get());
    Engine::AudioSource* engine = EngineAudioSource.Get();
    const VehicleSound* sounds = vehicle.SoundsPrefab.Get();
    const auto* car = dynamic_cast<const CarSpecific*>(VehicleSpecific.Get());
    // The clip comes from the model data; the vehicle's sound list only decides whether one is
    // played, and it needs a first entry that is set.
    if (engine && sounds && !sounds->EngineSounds.empty() && sounds->EngineSounds.front() && car &&
        !car->EngineSounds.empty()) {
        engine->SetClip(car->EngineSounds.front());
        engine->Play();
    }
    // Set last, as the fixed step does nothing until then.
    IsInitialized = true;
}

void VehicleController::SetCameraFollowTarget(DrivableVehicle& vehicle) {
    CameraManager* rig = CameraManager::Instance();
    if (!rig) return;
    try {
        // Called only to find out whether the view exists: the lookup throws when it does not, and
        // the result is dropped.
        rig->GetCameraModeByType(CameraModeType);
    } catch (const std::out_of_range&) {
        // A rig without the ride's view keeps its own, following the vehicle's camera point.
        Engine::Transform* look = vehicle.GetTransform().Find("CameraTarget");
        rig->SetCameraTarget(look ? look : &vehicle.GetTransform());
        return;
    }
    rig->SetCameraTarget(&vehicle.GetTransform());
    // The named configuration is applied only when the rig really hands back a mode.
    if (auto* mode = rig->SetMode(CameraModeType, false)) mode->SetCameraConfigMode(ConfigName);
}

void VehicleController::FixedUpdate() {
    DrivableVehicle* vehicle = Vehicle.Get();
    if (!IsInitialized || !vehicle) return;
    // The driver's health and stamina go on regenerating in the hero's own step while he sits.
    const Game::Character::WaterSensor* water = vehicle->WaterSensor.Get();
    // Both conditions are needed, so wading through shallow water does not stop the engine. The
    // early return keeps EnableEngine below from undoing Drowning in the same step.
    if (water && water->InWater() && vehicle->DeepInWater) {
        Drowning();
        if (player) {
            if (DangerIndicator* danger = DangerIndicator::Instance())
                danger->Activate(DrowningMessage);
            if (auto* radio = Game::GlobalComponent::RadioManager::Instance())
                radio->DisableRadio();
        }
        return;
    }
    // A burning vehicle's engine stays off until it is repaired.
    const VehicleStatus* status = vehicle->GetVehicleStatus();
    // Repeated on each step, so a DisableEngine from elsewhere lasts only until the next one
    // unless the vehicle burns or drowns. A vehicle without a status counts as not burning.
    if (!status || !status->IsBurning()) EnableEngine();
    if (player)
        if (DangerIndicator* danger = DangerIndicator::Instance(); danger && danger->IsActive)
            danger->Deactivate();
}

void VehicleController::EnableEngine() {
    engineEnabled = true;
}

void VehicleController::DisableEngine() {
    engineEnabled = false;
}

void VehicleController::Drowning() {
    DisableEngine();
}

// The callback runs last and may be empty; by then the vehicle, body and model data are released,
// so it can start another ride on this controller.
void VehicleController::DeInit(const std::function<void()>& callback) {
    IsInitialized = false;
    if (Engine::AudioSource* engine = EngineAudioSource.Get()) {
        engine->Stop();
        engine->SetClip(nullptr);
    }
    MainRigidbody.Reset();
    Vehicle.Reset();
    // Only borrowed data goes back. The flag is cleared afterwards, so a repeated call returns
    // nothing.
    if (Game::Vehicle::VehicleSpecific* data = VehicleSpecific.Get(); data && pooledSpecific)
        PoolManager::Instance().ReturnToPool(&data->GetSceneObject());
    VehicleSpecific.Reset();
    pooledSpecific = false;
    if (callback) callback();
}

// With inMoment the body loses its motion at once, unless it is kinematic; the vehicle's own stop
// follows in both cases. After the ride has ended there is no vehicle and nothing happens.
void VehicleController::StopVehicle(bool inMoment) {
    DrivableVehicle* vehicle = Vehicle.Get();
    if (!vehicle) return;
    if (Engine::Rigidbody* body = vehicle->MainRigidbody();
        body && inMoment && !body->IsKinematic()) {
        body->SetVelocity(Engine::Vec3::Zero);
        body->SetAngularVelocity(Engine::Vec3::Zero);
    }
    vehicle->StopVehicle();
}

// A ride that has already ended leaves all three conditions false, so this then does nothing.
void VehicleController::DeInit() {
    // Sent back with its vehicle while still driving: the ride ends here.
    if (IsInitialized || Vehicle || VehicleSpecific) VehicleController::DeInit(nullptr);
}

}  // namespace Game::Vehicle
