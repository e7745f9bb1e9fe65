/*
 * Reads a ray-cast wheel's contact, pose and spin out of the simulation state kept in the class,
 * and puts that state back to rest. No step of the simulation is taken here.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

std::unique_ptr<btCollisionShape> WheelCollider::CreateShape(const Vector3&) const {
    return nullptr;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!IsGrounded()) return false;
    hit = groundHit;
    hit.collider = groundCollider.Get();
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = GetTransform();
    position = WorldPoseCenter();
    // Applied right to left: the wheel spins about its own axle first, then the steering turns
    // that axle, then the body's rotation carries both.
    rotation = t.Rotation() * Quat::AngleAxis(steerAngle, Vec3::Up) *
               Quat::AngleAxis(spinAngle * Mathf::Rad2Deg, Vec3::Right);
}

Vector3 WheelCollider::WorldPoseCenter() const {
    const Transform& t = GetTransform();
    return t.TransformPoint(center) - t.Up() * SuspensionTravel();
}

float WheelCollider::Rpm() const {
    return spin * 60.0f / (2.0f * Mathf::PI);
}

void WheelCollider::ResetState() {
    spin = 0.0f;
    spinAngle = 0.0f;
    // With grounded false, SuspensionTravel gives the full suspensionDistance, so this negative
    // mark doesn't reach the pose.
    extension = -1.0f;
    grounded = false;
    hadContact = false;
    slidingForward = slidingSide = false;
    groundHit = WheelHit{};
    groundCollider.Reset();
    groundBody.Reset();
}

}  // namespace Engine
