// The model data of a vehicle: its name, its size, its radio, where the player's seat skeleton
// and damage proxy sit.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/vehicles/VehicleType.h"

namespace Engine {
class Animator;
}

namespace Game::Vehicle {

class VehicleSpecific : public Engine::Component {
public:
    VehicleList Name = VehicleList::None;
    // The rider's seat skeletons: a "metarig" below each holds the pose the rider's bones are
    // drawn to.
    Engine::Ref<Engine::Transform> Skeleton;
    Engine::Ref<Engine::Transform> SkeletonDead;
    Engine::Ref<Engine::Transform> PlayerOnlySkeleton;
    Engine::Ref<Engine::Transform> PlayerOnlyDeadSkeleton;
    // [Units: metres, degrees] local placement of an NPC driver's hit box on its hips.
    Engine::Vector3 DriverStatusPosition{0.0f};
    Engine::Vector3 DriverStatusRotation{0.0f};
    // [Units: metres, degrees] local placement of the player's damage proxy.
    Engine::Vector3 PlayerDriverStatusPosition{0.0f};
    Engine::Vector3 PlayerDriverStatusRotation{0.0f};
    // [Units: metres]
    float MaxLength = 3.0f;
    // Door tests cast at half of it.
    float MaxHeight = 2.0f;
    float MaxWidth = 2.5f;
    bool HasRadio = true;
    // How a traffic driver pushes the car: forward force and wheel motor scales, the yaw torque,
    // the hold on its brakes and the widest steer. [Units: newtons, newton metres, degrees]
    int PullForce = 300000;
    int EngineTorque = 10000;
    int RotateForce = 10000;
    float BrakeTorque = 50.0f;
    int SteerMaxAngle = 60;
    // [Units: seconds] of an NPC driver's forced exit, pulled out by a thief.
    float forceGetOutAnimationLength = 3.0f;

    Engine::Transform* PlayerSkeleton() const {
        return PlayerOnlySkeleton ? PlayerOnlySkeleton.Get() : Skeleton.Get();
    }
    Engine::Transform* PlayerDeadSkeleton() const {
        return PlayerOnlyDeadSkeleton ? PlayerOnlyDeadSkeleton.Get() : SkeletonDead.Get();
    }
};

// A car's model data: the animator of its doors and how long getting in or out takes.
class CarSpecific : public VehicleSpecific {
public:
    static constexpr const char* LeftDoorOpenTrigger = "LeftOpen";
    static constexpr const char* RightDoorOpenTrigger = "RightOpen";
    static constexpr const char* EnterInCarAnimatorBool = "EnterInCar";

    Engine::Ref<Engine::Animator> CarAnimator;
    // [Units: seconds]
    float GetOutAnimationTime = 3.0f;
    // [Limits: -1..1] shifts the engine's pitch band up or down.
    float PitchOffset = 0.0f;
    // Lit while the car brakes.
    std::vector<Engine::Ref<Engine::SceneObject>> Taillights;
    // Replace the body's sound set for this car when given.
    Engine::AudioClipPtr GearShiftSound;
    std::vector<Engine::AudioClipPtr> EngineSounds;
    Engine::AudioClipPtr BrakeSound;
};

}  // namespace Game::Vehicle
