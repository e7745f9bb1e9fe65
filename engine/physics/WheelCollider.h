// A wheel of a body: a ray-cast suspension with spring and damper, and tyre grip that turns
// motor and brake torque into forces on the body. The wheel's transform marks the top of the
// suspension; the wheel hangs below it along the body's down axis.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class WheelCollider : public Collider {
public:
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value) { center = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    // Travel from fully compressed to fully extended, metres.
    float SuspensionDistance() const { return suspensionDistance; }
    void SetSuspensionDistance(float value) { suspensionDistance = value; }
    // targetPosition: rest point as a fraction of the travel, 0 = fully extended.
    const JointSpring& SuspensionSpring() const { return suspensionSpring; }
    void SetSuspensionSpring(const JointSpring& value) { suspensionSpring = value; }
    // Mass of the wheel itself, for its spin.
    float Mass() const { return mass; }
    void SetMass(float value) { mass = value; }
    float WheelDampingRate() const { return wheelDampingRate; }
    void SetWheelDampingRate(float value) { wheelDampingRate = value; }
    // Height above the contact point at which the wheel pushes the body.
    float ForceAppPointDistance() const { return forceAppPointDistance; }
    void SetForceAppPointDistance(float value) { forceAppPointDistance = value; }
    const WheelFrictionCurve& ForwardFriction() const { return forwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& value) { forwardFriction = value; }
    const WheelFrictionCurve& SidewaysFriction() const { return sidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& value) { sidewaysFriction = value; }

    // Newton metres; positive drives forwards.
    float MotorTorque() const { return motorTorque; }
    void SetMotorTorque(float value) { motorTorque = value; }
    float BrakeTorque() const { return brakeTorque; }
    void SetBrakeTorque(float value) { brakeTorque = value < 0.0f ? 0.0f : value; }
    // Degrees about the body's up axis; positive turns right.
    float SteerAngle() const { return steerAngle; }
    void SetSteerAngle(float value) { steerAngle = value; }

    bool IsGrounded() const { return grounded && groundCollider; }
    // False while the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Where the wheel is drawn: centre after suspension, and rotation with steering and spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // That centre alone, for those that need no rotation.
    Vector3 WorldPoseCenter() const;
    // What that pose is made of besides the transform, the centre and the steering: how far the
    // wheel hangs below its centre, and its turn about the axle. [Units: m, radians]
    float SuspensionTravel() const { return grounded ? extension : suspensionDistance; }
    float SpinAngle() const { return spinAngle; }
    // Revolutions per minute.
    float Rpm() const;
    // Spin about the axle, radians per second.
    float AngularVelocityRadians() const { return spin; }
    // Sets the wheel's spin and suspension back to rest.
    void ResetState();

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    bool IsWheel() const override { return true; }

protected:
    Vector3 LocalCenter() const override { return center; }

private:
    friend class PhysicsScene;

    Vector3 center{0.0f};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    float mass = 20.0f;
    float wheelDampingRate = 0.25f;
    float forceAppPointDistance = 0.0f;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;

    // Simulation state.
    bool grounded = false;
    bool hadContact = false;
    float extension = -1.0f;  // suspension length now; negative until the first step
    float spin = 0.0f;
    float spinAngle = 0.0f;
    WheelHit groundHit;  // its collider is filled in from groundCollider when asked
    Vector3 planePoint{0.0f};
    Vector3 planeNormal{0.0f, 1.0f, 0.0f};
    // What the wheel stands on may be destroyed while the car is parked and asleep.
    Ref<Collider> groundCollider;
    Ref<Rigidbody> groundBody;
    // The tyre ran out of grip in the last sub-step, so it slides on its lower grip.
    bool slidingForward = false;
    bool slidingSide = false;
};

}  // namespace Engine
