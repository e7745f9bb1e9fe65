/*
 * Places a wheel's model at its collider's pose and varies the collider's radius between the start
 * radius and a larger limit. Awake reads the start radius and sets up the slow proc. The frame
 * update then moves just the model, while the fixed step drives that proc, which changes the
 * radius.
 */
#include "game/vehicles/bikes/SimpleWheelController.h"

#include <algorithm>

#include "engine/physics/WheelCollider.h"

namespace Game::Vehicle {

void SimpleWheelController::Awake() {
    Engine::Transform& t = GetTransform();
    if (!WheelModel && t.ChildCount() > 0) WheelModel = t.GetChild(0);
    if (!Wheel) Wheel = GetComponent<Engine::WheelCollider>();
    if (const Engine::WheelCollider* wheel = Wheel.Get()) startWheelRadius = wheel->Radius();
    // A wheel of radius 0.4 may therefore grow to 0.6 in the air.
    maxWheelRadius = 1.5f * startWheelRadius;
    slowUpdate.emplace([this] { SlowUpdate(); }, 0.1f);
}

void SimpleWheelController::Update() {
    const Engine::WheelCollider* wheel = Wheel.Get();
    Engine::Transform* model = WheelModel.Get();
    if (!wheel || !model) return;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    // Only x and z come from the point. The height stays the collider's, so the wheel still moves
    // up and down with its pose.
    if (IsBikeWheel)
        if (const Engine::Transform* point = WheelPoint.Get()) {
            const Engine::Vector3 p = point->Position();
            position.x = p.x;
            position.z = p.z;
        }
    model->SetPosition(position);
    model->SetRotation(rotation);
}

void SimpleWheelController::FixedUpdate() {
    if (slowUpdate) slowUpdate->ProceedOnFixedUpdate();
}

void SimpleWheelController::SlowUpdate() {
    Engine::WheelCollider* wheel = Wheel.Get();
    if (!wheel) return;
    const float dt = slowUpdate->DeltaTime();
    const float r = wheel->Radius();
    if (wheel->IsGrounded()) {
        // Shrinking runs at twice the growth rate, and the max stops it at the start radius. With
        // a start of 0.4 and a dt of 0.1, growth goes 0.4, 0.5, 0.6, and one grounded step brings
        // 0.6 back to 0.4.
        if (r > startWheelRadius) wheel->SetRadius(std::max(startWheelRadius, r - 2.0f * dt));
    } else if (r < maxWheelRadius) {
        wheel->SetRadius(std::min(maxWheelRadius, r + dt));
    }
}

void SimpleWheelController::ResetWheelCollider() {
    if (Engine::WheelCollider* wheel = Wheel.Get()) wheel->SetRadius(startWheelRadius);
}

}  // namespace Game::Vehicle
