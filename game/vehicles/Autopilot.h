// The AI driver of police and enemy cars: it drives the vehicle body itself, without a driving
// controller. Each fixed step it picks a throttle and a steering from its tactic (chase the
// player, or tour waypoints), corrects them by five box sensors round the car and a manoeuvre
// out of being stuck, and applies them as a pull, wheel torques, a turning torque and steering
// angles. A path agent gives the way when the target is far. When the chased target stands
// still close by, it stops and lets its driver out to fight.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/util/SlowUpdateProc.h"
#include "game/vehicles/CollisionTrigger.h"

namespace Engine {
class AudioSource;
class BoxCollider;
class Collider;
class NavMeshAgent;
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Vehicle {

class DrivableVehicle;

class Autopilot : public Engine::Component {
public:
    enum class Tactic : int32_t { Chase = 0, WaypointTour = 1 };
    using Sensor = CollisionTrigger::Sensor;

    // [Units: degrees]
    static constexpr float SteerMaxAngle = 60.0f;
    static constexpr float RotateForce = 10000.0f;
    static constexpr float PullForce = 300000.0f;
    static constexpr float EngineTorque = 10000.0f;
    static constexpr float BrakeTorque = 10.0f;
    // Throttle against the direction of travel pulls this many times as hard.
    static constexpr float OnBrakeForceMultiplier = 3.0f;
    static constexpr float StabilizationForce = 1000000.0f;
    // [Units: metres] a waypoint counts as reached within it.
    static constexpr float CheckDistance = 10.0f;
    // [Units: km/h]
    static constexpr float SpeedLimit = 100.0f;
    // [Units: km/h per unit of throttle]
    static constexpr float SpeedAccuracy = 5.0f;
    // [Units: metres] from the aim point at which the chase stops pulling.
    static constexpr float CheckChaseDistance = 2.0f;
    // [Units: metres] beyond which the path agent gives the way.
    static constexpr float NavigatorToUseDistance = 30.0f;
    // [Units: metres] ahead of the target that the chase aims at.
    static constexpr float TargetForwardShift = 5.0f;
    static constexpr float SensorSizeVelocityFactor = 0.6f;
    // [Units: m/s] the sensors grow no longer beyond it.
    static constexpr float MaxSensorVelocity = 50.0f;
    // [Units: km/h] below which time counts towards being stuck.
    static constexpr float StackVelocity = 3.0f;
    // [Units: seconds] of slow driving that count as stuck.
    static constexpr float StackTimeToAction = 3.0f;
    static constexpr float OneWayTime = 1.0f;
    // [Units: km/h] a target slower than it, close by, makes the car stop and drop its driver.
    static constexpr float MaxTargetVelocityToDrop = 5.0f;
    // [Units: seconds] between drop attempts.
    static constexpr float ExitBlockedCheckFreq = 2.0f;
    static constexpr const char* WaterAreaName = "Water";
    // The sensors' length factor and added length, by sensor.
    static const std::array<float, 5> SensorsExpanders;
    static const std::array<float, 5> SensorsShift;

    // The sensors' parent and the path agent on a child.
    Engine::Ref<Engine::SceneObject> Triggers;
    Engine::Ref<Engine::NavMeshAgent> NavMeshAgent;
    // Layers that block the driver's door when it gets out.
    Engine::LayerMask DropPassengersBlockingLayer;
    bool DriverExit = false;
    bool DriverWasKilled = false;
    // [Limits: 0 <= value <= 500] [Units: metres] horizontal distance to the target below which
    // the car stops to drop its driver.
    float MaxDistanceToDrop = 20.0f;
    bool DebugLog = false;

    void InitChase(Engine::Rigidbody& body);
    void InitWaypointTour(const std::vector<Engine::Ref<Engine::Transform>>& points,
                          Engine::Rigidbody& body);
    void Init(Tactic tactic, Engine::Rigidbody& body);
    void DeInit();
    // Lets the driver out: the car stops, and its seated NPC steps out to fight.
    virtual void DropPassangers();
    // The dropped driver died.
    virtual void DropedCopKillEvent();
    virtual void ChangeDropedCopKillEvent();
    // A collider inside one of the sensors this physics step.
    void OnSensorStay(Engine::Collider& collider, Sensor sensor);

    bool IsWorking() const { return isWorking; }
    bool IsStacked() const { return isStacked; }
    float CruiseVelocity() const { return cruiseVel; }
    // [Units: metres] the sensor's length along the car.
    float SensorLength(Sensor sensor) const;
    // The throttle and steering of the last fixed step.
    float LastThrottle() const { return lastThrottle; }
    float LastSteer() const { return lastSteer; }
    Engine::Rigidbody* Target() const;
    // The NPC that left the car at the drop.
    Game::Character::CharacterController::HitEntity* InstanceDriver() const;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    // The rules of one step, apart so they can be read and checked alone: the throttle and
    // steering for a speed goal in km/h given the sensors, and the stuck manoeuvre.
    void ProceedSensors(float& throttle, float& steer, float goal);
    void ProceedStack(float& throttle, float& steer);

protected:
    void InitSensors();
    void UpdateSensors();
    void ChaseStep(float& throttle, float& steer);
    void WaypointStep(float& throttle, float& steer);
    void ApplyThrottle(float throttle);
    void ApplySteer(float steer);
    void SetDestination(const Engine::Vector3& point, float timeOut);
    void Drowning();
    void BrakeAndStop();
    Engine::BoxCollider* SensorBox(Sensor sensor) const;

    float lastTimeSetDestination = -1000.0f;
    std::vector<Engine::Ref<Engine::Transform>> waypoints;
    size_t waypointIndex = 0;
    Tactic tactic = Tactic::Chase;
    Engine::Ref<Engine::Rigidbody> target;
    int32_t waterMask = 0;
    Engine::Ref<DrivableVehicle> drivableVehicle;
    std::vector<Engine::Ref<Engine::WheelCollider>> wheels;
    Engine::Ref<Engine::Rigidbody> rootBody;
    Engine::Ref<Engine::AudioSource> engineAudioSource;
    Engine::Ref<Game::Character::CharacterController::HitEntity> instanceDriver;
    // [Units: m/s] forward in the body's frame.
    float speed = 0.0f;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    // [Units: km/h]
    float cruiseVel = 20.0f;
    bool frontS = false, leftS = false, leftBlockS = false, rightS = false, rightBlockS = false;
    float stackTimer = 0.0f;
    bool isStacked = false;
    bool isWorking = false;
    float exitBlockTime = 0.0f;
    int stackSteerSign = 0;
    std::array<Engine::Ref<Engine::BoxCollider>, 5> sensors;
    float lastThrottle = 0.0f;
    float lastSteer = 0.0f;
};

}  // namespace Game::Vehicle
