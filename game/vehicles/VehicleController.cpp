#include "game/vehicles/VehicleController.h"

#include "engine/physics/Rigidbody.h"
#include "game/camera/rig/CameraManager.h"
#include "game/controls/panels/Controls.h"
#include "game/vehicles/DrivableVehicle.h"

namespace Game::Vehicle {

void VehicleController::Init(DrivableVehicle& vehicle) {
    Vehicle = &vehicle;
    VehicleSpecific = vehicle.VehicleSpecificPrefab.Get();
    // Until the vehicle cameras come, the rig's view follows the vehicle's camera point, or the
    // vehicle itself.
    if (CameraManager* rig = CameraManager::Instance()) {
        Engine::Transform* look = vehicle.GetTransform().Find("CameraTarget");
        rig->SetCameraTarget(look ? look : &vehicle.GetTransform());
    }
    Controls::SetControlsByVehicle(vehicle.GetVehicleType());
}

void VehicleController::DeInit(const std::function<void()>& callback) {
    VehicleController::DeInit();
    if (callback) callback();
}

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

void VehicleController::DeInit() {
    Vehicle.Reset();
    VehicleSpecific.Reset();
}

}  // namespace Game::Vehicle
