// The helicopter's ride: it waits for the get-in, spins the blades up until the helicopter may
// fly, then flies the body with gravity off: the climb stick accelerates it up or down under a
// ceiling, the move stick tilts it and pushes it sideways, and a yaw torque turns it to where
// the camera looks. Left in the air it tips over; water ends the flight.
//
// Fixed step: water, the driver's step, inputs, blades, ground test, gravity, then the climb
// and, in the air, the tilt and the yaw.
#pragma once

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "game/vehicles/VehicleController.h"

namespace Engine {
class Transform;
}

namespace Game::Vehicle {

class DrivableHelicopter;

class HelicopterController : public VehicleController {
public:
    static constexpr const char* VerticalAxe = "Vertical";
    static constexpr const char* HorizontalAxe = "Horizontal";
    static constexpr const char* ClimbAxe = "Vertical_Heli";
    // [Units: metres] of the ground ray, cast from 0.2 m above the body's origin.
    static constexpr float GroundCheckRayDistance = 1.0f;
    // [Units: seconds] the driver's jump out, after which the empty helicopter tips over.
    static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
    // [Units: seconds] of the get-in: no control and no ride camera before it ends.
    static constexpr float EnterInAnimationLength = 5.0f;
    // [Units: metres per second, and radians per second squared] of the tip-over.
    static constexpr float EvacuationForce = 2.0f;
    // [Units: metres] at and above which the helicopter is pushed down.
    static constexpr float MaximumHelicopterY = 200.0f;

    Engine::LayerMask GroundLayerMask;
    // [Units: degrees per fixed step per unit of input]
    float TiltAngleSpeed = 1.0f;
    // [Units: degrees] [Limits: 0..90]
    float MaxTiltAngle = 30.0f;
    // [Units: metres per second squared, per fixed step per unit of input] the climb's change.
    float VerticalMovementVelocity = 0.2f;
    // [Units: metres per second squared] limit of the climb acceleration.
    float MaxVerticalVelocity = 20.0f;
    // How much faster the climb decays when the stick pushes against it than when released.
    int VerticalMovementBrakeForce = 6;
    // [Units: metres per second squared, per fixed step per unit of input]
    float SideMovementForce = 0.5f;
    // [Units: metres per second squared] limit of each horizontal acceleration.
    float MaximumSideForce = 25.0f;
    // [Units: newton metres at a target straight to the side] the yaw torque.
    float TorqueForce = 200000.0f;
    // [Units: degrees per fixed step] the blades' top speed, and the speed from which it flies.
    float MaxBladesRotateSpeed = 20.0f;
    float AvaibleToFlyBladesRotateSpeed = 10.0f;
    // While flying.
    float RigidbodyAngularDrag = 2.0f;
    // The cabin's sound, for the body's animation; the ride does not play it.
    Engine::AudioClipPtr OpenCabineSound;

    Game::Vehicle::VehicleType GetVehicleType() const override {
        return Game::Vehicle::VehicleType::Copter;
    }
    bool IsGrounded() const { return isGrounded; }
    bool AvaibleToFly() const { return avaibleToFly; }
    bool InitializedGetter() const { return IsInitialized; }
    // [Units: metres per second squared] the climb acceleration now.
    float VerticalForce() const { return verticalForce; }
    // [Units: degrees] the tilt forwards and sideways now.
    float XTiltAngle() const { return xTiltAngle; }
    float ZTiltAngle() const { return zTiltAngle; }
    // [Units: metres per second squared] the horizontal accelerations now (body axes).
    float XForce() const { return xForce; }
    float ZForce() const { return zForce; }

    void Init(DrivableVehicle& vehicle) override;
    void DeInit(const std::function<void()>& callback) override;
    void StopVehicle(bool inMoment) override;
    void Drowning() override;
    void SetCameraFollowTarget(DrivableVehicle& vehicle) override;
    void FixedUpdate() override;
    void DeInit() override;

private:
    void OpenCabine(bool getIn);
    bool GroundCheck() const;
    void VerticalControl();
    void TiltControl();
    void YawControl();
    void LimitBlades();
    void StopPending();
    Engine::Routine TakeControl();
    Engine::Routine FollowLater(Engine::Ref<DrivableVehicle> vehicle);

    bool isGrounded = true;
    bool avaibleToFly = false;
    Engine::Ref<DrivableHelicopter> currentHelicopter;
    float verticalMovementInput = 0.0f;
    float xAccelerationInput = 0.0f;
    float zAccelerationInput = 0.0f;
    Engine::Ref<Engine::Transform> cameraTransform;
    float verticalForce = 0.0f;
    float xTiltAngle = 0.0f;
    float zTiltAngle = 0.0f;
    float zForce = 0.0f;
    float xForce = 0.0f;
    std::function<void()> deInitAction;
    // The get-in's routines: a ride that ends before they run stops them.
    Engine::RoutineHandle controlRoutine;
    Engine::RoutineHandle cameraRoutine;
    bool deInitPending = false;
};

}  // namespace Game::Vehicle
