// Drives a civil traffic car along its lane of the road graph: pushes the car's body with forces
// and torques, slows before a point's speed limit, stops behind anything in the box ahead of the
// car and honks, takes the next link at random at each lane end, and sends the car back to the
// pool once it is out of the active sectors and out of sight.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/util/SlowUpdateProc.h"

namespace Engine {
class AudioSource;
class Collider;
class BoxCollider;
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace Game::Vehicle {
class DrivableVehicle;
class SteeringWheels;
}  // namespace Game::Vehicle

namespace Game::Traffic {

struct RoadPoint;

class TrafficDriver : public Engine::Component {
public:
    static constexpr float StabilizationForce = 1000000.0f;
    static constexpr float ReturnToLineSpeed = 3.0f;
    // A fraction of the lane width.
    static constexpr float LineFollowAccuracy = 0.1f;
    // [Units: m/s] speed dead band.
    static constexpr float SpeedAccuracy = 0.1f;
    // Lowest heading factor of the wanted speed.
    static constexpr float MinSpeedValue = 0.2f;
    // [Units: seconds] the road stays blocked after the last contact of the box ahead.
    static constexpr float StayTimeout = 0.3f;
    // [Units: metres per m/s] length of the box ahead per speed, and its shortest length.
    static constexpr float CollideTriggerSpeedCoef = 1.2f;
    static constexpr float MinTriggerSize = 2.0f;
    // [Units: seconds] pauses between horn sounds.
    static constexpr float KlaxonTimeoutMax = 15.0f;
    static constexpr float KlaxonTimeoutMin = 3.0f;
    // [Units: metres] before a point from which its speed limit applies.
    static constexpr float SpeedLimitDistance = 30.0f;
    // [Units: km/h] highest cruise speed.
    static constexpr float SpeedLimit = 100.0f;
    static constexpr float OnBrakeForceMultiplier = 3.0f;
    static constexpr float OnBrakeForceRate = 3.0f;
    static constexpr float AccelerationImitationRate = 0.4f;
    static constexpr float MinPitch = 0.35f;
    static constexpr float MaxPitch = 1.1f;
    static constexpr const char* PseudoObstaclesLayerName = "TrafficPseudoObstacles";
    // [Units: seconds] spent finding the start speed.
    static constexpr float CalculateStartSpeedTime = 1.0f;
    // [Units: metres] from the lane's end at which the next link is taken.
    static constexpr float TargetReachedDistance = 3.0f;
    // [Units: km/h per m/s]
    static constexpr float KmhPerMs = 3.6f;
    // [Units: metres, seconds] how far ahead along the turn the car aims: the shortest, and
    // the time at its speed.
    static constexpr float MinLookAhead = 5.0f;
    static constexpr float LookAheadTime = 0.5f;
    // [Units: m/s²] the sideways pull a car takes round a corner of a junction: the turn's
    // speed is what keeps it on the arc into its next lane. [Units: m/s] never below the
    // slowest turn.
    static constexpr float TurnLateralAcceleration = 1.0f;
    static constexpr float MinTurnSpeed = 2.0f;
    // [Units: metres] Turning, or coming back to its lane, a car steers across the way of the
    // box ahead of it: a car this far along the way it steers, within the radius, holds it
    // (two cars turning side by side into one lane, a car beside the one it merges in behind).
    static constexpr float WayInProbeDistance = 3.0f;
    static constexpr float WayInProbeRadius = 1.0f;
    // Colliders looked at: the car's own are among them.
    static constexpr int WayInProbeSlots = 8;
    // The colliders near the probe looked at for a car before it is made, and how far beyond
    // the probe's sphere their boxes may lie. [Units: m]
    static constexpr int WayInNearSlots = 16;
    static constexpr float WayInNearMargin = 0.05f;

    // [Units: seconds] cars that hold each other up in a ring (two facing each other out of
    // their lanes, or a junction full of them) wait this long before one goes past the car it
    // waits for, and it goes past that car for the second time given.
    static constexpr float DeadlockTime = 3.0f;
    static constexpr float PassingTime = 4.0f;
    // The longest ring of cars looked for.
    static constexpr int DeadlockRingMax = 6;

    static int PseudoObstacleLayerNumber;

    Engine::Ref<Engine::Rigidbody> RootBody;
    Engine::Ref<Engine::Transform> InitialPoint;
    Engine::Ref<Engine::AudioSource> EngineAudioSource;
    bool IsControlled = true;

    // Start driving the car of the body on lane `line` of the link from -> to.
    void Init(Engine::Rigidbody& rb, Engine::Transform& initialPoint, RoadPoint& fromPoint,
              RoadPoint& toPoint, int line);
    void DeInit();
    // Stops steering and holds the car on its brakes.
    void DisableControll();
    // [Units: m/s] the wanted speed: 0 while blocked, the point's limit near it, else cruising.
    float CalcCurrentCruiseVel() const;
    void Klaxon();
    void ProceedEnginePitchSound();

    // [Units: km/h]
    float CruiseVel() const { return cruiseVel; }
    bool RoadBlocked() const { return roadBlocked; }
    int Line() const { return line; }
    RoadPoint* FromPoint() const { return fromPoint; }
    RoadPoint* ToPoint() const { return toPoint; }
    const Engine::Vector3& Target() const { return target; }
    const Engine::Vector3& StartLine() const { return startLine; }
    // The way from the last lane (its start, then its end) by the corner to this lane's start
    // (all at its start when there was no last lane).
    const Engine::Vector3& LastStartLine() const { return lastStartLine; }
    const Engine::Vector3& TurnFrom() const { return turnFrom; }
    const Engine::Vector3& TurnCorner() const { return turnCorner; }
    float AccelerationImitation() const { return accelerationImitation; }
    float KlaxonTimeout() const { return klaxonTimeout; }
    bool CalculatingStartSpeed() const { return calculateStartSpeed; }
    // The car last met in the box ahead while the road is blocked, or none.
    Game::Vehicle::DrivableVehicle* BlockingVehicle() const { return blockingVehicle.Get(); }
    // The car this one goes past to break a ring of cars waiting for each other, or none.
    Game::Vehicle::DrivableVehicle* PassingVehicle() const { return passingVehicle.Get(); }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerStay(Engine::Collider& other) override;

private:
    void SlowUpdate();
    void StartSpeedStep();
    void TakeNextLane();
    // A ring of blocked cars, each waiting for the next, that comes back to this one: the car
    // of the ring furthest off its lane, most likely the one that swung across another's way,
    // goes past the car it waits for.
    void BreakDeadlock();
    // Holds the car, as the box ahead does, while another car is on the way it steers along.
    void GiveWayOnTheWayIn(const Engine::Vector3& position, const Engine::Vector3& way);
    // The first of the `count` colliders on another car than this one or the one it passes, its
    // place in the list (-1 for none) and that car.
    int CarToGiveWayTo(const std::vector<Engine::Collider*>& colliders, int count,
                       Game::Vehicle::DrivableVehicle*& other) const;
    void GiveWayTo(Game::Vehicle::DrivableVehicle& other);
    // The point steered at: on a turn, or further than `tolerance` off the lane, one a little
    // ahead along the way (the corner from the last lane into this one, then the lane); on the
    // lane, its far end. `along` is the way the path runs there; `turning` whether the car is
    // still short of the lane's start.
    Engine::Vector3 AimPoint(const Engine::Vector3& position, float tolerance,
                             Engine::Vector3& along, bool& turning) const;

    int pullForce = 300000;
    int engineTorque = 10000;
    int rotateForce = 10000;
    float brakeTorque = 50.0f;
    int steerMaxAngle = 60;
    RoadPoint* fromPoint = nullptr;
    RoadPoint* toPoint = nullptr;
    Engine::Vector3 target{0.0f};
    Engine::Vector3 startLine{0.0f};
    // The way from the last lane's end, by the point where the two lanes meet, to this lane's
    // start; all three at `startLine` when there was no last lane.
    Engine::Vector3 lastStartLine{0.0f};
    Engine::Vector3 turnFrom{0.0f};
    Engine::Vector3 turnCorner{0.0f};
    // [Units: m/s] the top speed round the turn; 0 for none (straight on, no turn).
    float turnSpeed = 0.0f;
    int line = 1;
    float cruiseVel = 20.0f;
    Engine::Ref<Game::Vehicle::DrivableVehicle> drivableVehicle;
    std::vector<Engine::WheelCollider*> wheels;
    Engine::Ref<Game::Vehicle::SteeringWheels> steeringWheels;
    float speed = 0.0f;
    float stayTimeout = 0.0f;
    std::optional<SlowUpdateProc> slowUpdateProc;
    Engine::Ref<Engine::BoxCollider> trigger;
    std::vector<Engine::Collider*> wayInColliders;
    std::vector<Engine::Collider*> nearColliders;  // whose boxes meet the probe's
    float klaxonTimeout = 0.0f;
    float initTime = 0.0f;
    Engine::Vector3 initPoint{0.0f};
    bool roadBlocked = false;
    Engine::Ref<Game::Vehicle::DrivableVehicle> blockingVehicle;
    // [Units: seconds] blocked without a break.
    float blockedTime = 0.0f;
    Engine::Ref<Game::Vehicle::DrivableVehicle> passingVehicle;
    float passingTime = 0.0f;
    // [Units: metres] across the ground from the lane's line at the last frame.
    float offLane = 0.0f;
    float accelerationImitation = 1.0f;
    float steer = 0.0f;
    Engine::Ref<Game::Vehicle::DrivableVehicle> lastVehicle;
    Engine::Ref<Engine::SceneObject> pseudoObsacleObject;
    bool calculateStartSpeed = false;
    float startSpeedTimeLeft = 0.0f;
    float onBrakeForceMultiplier = 3.0f;
};

}  // namespace Game::Traffic
