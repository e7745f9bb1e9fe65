#include "game/traffic/TrafficDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/camera/rig/CameraManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/core/util/GameException.h"
#include "game/core/world/SectorManager.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/roads/RoadPoint.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleSpecific.h"

namespace Game::Traffic {

int TrafficDriver::PseudoObstacleLayerNumber = -1;

namespace {

constexpr Engine::Vector3 Up{0.0f, 1.0f, 0.0f};

Engine::Vector3 Unit(const Engine::Vector3& v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : Engine::Vector3{0.0f};
}

// The sign with 0 counted as positive.
float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

TrafficManager* Traffic() {
    try {
        return &TrafficManager::Instance();
    } catch (const Game::GameException&) {
        return nullptr;
    }
}

}  // namespace

void TrafficDriver::Awake() {
    if (PseudoObstacleLayerNumber == -1)
        PseudoObstacleLayerNumber = Engine::LayerMask::NameToLayer(PseudoObstaclesLayerName);
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 0.5f);
    wayInColliders.assign(WayInProbeSlots, nullptr);
    nearColliders.assign(WayInNearSlots, nullptr);
}

void TrafficDriver::Init(Engine::Rigidbody& rb, Engine::Transform& initialPoint, RoadPoint& from,
                         RoadPoint& to, int lane) {
    fromPoint = &from;
    toPoint = &to;
    line = lane;
    IsControlled = true;
    initPoint = from.Point;
    stayTimeout = 0.0f;
    initTime = Engine::Time::TimeSinceLevelLoad();
    RootBody = &rb;
    InitialPoint = &initialPoint;
    GetTransform().SetPositionAndRotation(initialPoint.Position(), initialPoint.Rotation());

    trigger = GetComponent<Engine::BoxCollider>();
    if (Engine::BoxCollider* box = trigger.Get()) {
        const Engine::Vector3 size = box->Size();
        box->SetCenter(Engine::Vec3::Forward * size.z * 0.51f + Up * size.y * 0.51f);
    }
    if (TrafficManager* traffic = Traffic())
        traffic->CalcTargetPoint(from, to, line, startLine, target);
    lastStartLine = turnFrom = turnCorner = startLine;
    turnSpeed = 0.0f;

    Engine::SceneObject& car = rb.GetSceneObject();
    drivableVehicle = car.GetComponent<Game::Vehicle::DrivableVehicle>();
    steeringWheels = car.GetComponentInChildren<Game::Vehicle::SteeringWheels>();
    wheels.clear();
    car.GetComponentsInChildren(wheels);
    const Game::Vehicle::VehicleSpecific* specific = nullptr;
    if (Game::Vehicle::DrivableVehicle* v = drivableVehicle.Get()) {
        v->ConstraintsSetup(true);
        specific = v->VehicleSpecificPrefab.Get();
        if (specific) {
            pullForce = specific->PullForce;
            engineTorque = specific->EngineTorque;
            rotateForce = specific->RotateForce;
            brakeTorque = specific->BrakeTorque;
            steerMaxAngle = specific->SteerMaxAngle;
        }
        // Each car cruises at a fifth to two fifths of its top speed, 100 km/h at most.
        const int p = Engine::Random::Range(20, 40);
        cruiseVel = std::min(v->MaxSpeed * static_cast<float>(p) * 0.01f, SpeedLimit);
    }
    roadBlocked = false;
    blockingVehicle = nullptr;
    passingVehicle = nullptr;
    blockedTime = passingTime = 0.0f;
    // The first pause before a horn is the shortest.
    klaxonTimeout = KlaxonTimeoutMin;
    lastVehicle = nullptr;
    pseudoObsacleObject = nullptr;
    calculateStartSpeed = true;
    startSpeedTimeLeft = CalculateStartSpeedTime;
    for (Engine::WheelCollider* w : wheels) {
        w->SetMotorTorque(0.0f);
        w->SetBrakeTorque(0.0f);
    }
    const auto* carSpecific = dynamic_cast<const Game::Vehicle::CarSpecific*>(specific);
    if (Engine::AudioSource* audio = EngineAudioSource.Get();
        audio && carSpecific && !carSpecific->EngineSounds.empty()) {
        audio->SetClip(carSpecific->EngineSounds.front());
        audio->Play();
    }
}

void TrafficDriver::DeInit() {
    if (Engine::AudioSource* audio = EngineAudioSource.Get()) {
        audio->Stop();
        audio->SetClip(nullptr);
    }
    IsControlled = false;
    calculateStartSpeed = false;
    RootBody = nullptr;
    InitialPoint = nullptr;
}

void TrafficDriver::DisableControll() {
    IsControlled = false;
    for (Engine::WheelCollider* w : wheels) {
        w->SetMotorTorque(0.0f);
        w->SetBrakeTorque(brakeTorque);
    }
}

float TrafficDriver::CalcCurrentCruiseVel() const {
    if (roadBlocked) return 0.0f;
    const Engine::Rigidbody* body = RootBody.Get();
    if (body && toPoint &&
        glm::distance(body->GetTransform().Position(), toPoint->Point) < SpeedLimitDistance)
        return std::min(cruiseVel, toPoint->SpeedLimit) / KmhPerMs;
    return cruiseVel / KmhPerMs;
}

void TrafficDriver::OnTriggerStay(Engine::Collider& other) {
    if (!IsControlled) return;
    Game::Vehicle::DrivableVehicle* car =
        other.GetSceneObject().GetComponentInParent<Game::Vehicle::DrivableVehicle>();
    if (car && car == passingVehicle.Get()) return;
    stayTimeout = StayTimeout;
    roadBlocked = true;
    if (car) blockingVehicle = car;
    if (!calculateStartSpeed) return;
    lastVehicle = car;
    pseudoObsacleObject = other.GetSceneObject().Layer() == PseudoObstacleLayerNumber
                              ? &other.GetSceneObject()
                              : nullptr;
}

// The start speed, looked for once a frame at its end: a car met ahead facing the same way
// gives its speed, a stop zone holds the car, and after the second the car starts at cruise.
void TrafficDriver::LateUpdate() {
    if (calculateStartSpeed) StartSpeedStep();
}

void TrafficDriver::StartSpeedStep() {
    Engine::Rigidbody* body = RootBody.Get();
    if (!body) {
        calculateStartSpeed = false;
        return;
    }
    const Game::Vehicle::DrivableVehicle* ahead = lastVehicle.Get();
    const Engine::Rigidbody* aheadBody = ahead ? ahead->MainRigidbody() : nullptr;
    if (aheadBody && aheadBody != body &&
        glm::distance(ahead->GetTransform().Forward(), body->GetTransform().Forward()) < 1e-5f) {
        body->SetVelocity(aheadBody->Velocity());
        calculateStartSpeed = false;
        return;
    }
    if (pseudoObsacleObject) {
        body->SetVelocity(Engine::Vector3{0.0f});
        calculateStartSpeed = false;
        return;
    }
    startSpeedTimeLeft -= Engine::Time::DeltaTime();
    if (startSpeedTimeLeft > 0.0f) return;
    body->SetVelocity(Unit(target - startLine) * (cruiseVel / KmhPerMs));
    calculateStartSpeed = false;
}

void TrafficDriver::Klaxon() {
    if (!roadBlocked) {
        klaxonTimeout = KlaxonTimeoutMin;
        return;
    }
    klaxonTimeout -= Engine::Time::DeltaTime();
    if (klaxonTimeout >= 0.0f) return;
    if (auto* sounds = Game::GlobalComponent::PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(GetTransform().Position(),
                                 Game::GlobalComponent::TypeOfSound::Klaxon);
    klaxonTimeout = Engine::Random::Range(KlaxonTimeoutMin, KlaxonTimeoutMax);
}

void TrafficDriver::ProceedEnginePitchSound() {
    Engine::AudioSource* audio = EngineAudioSource.Get();
    if (!audio) return;
    const float wanted = std::clamp(accelerationImitation + MinPitch, MinPitch, MaxPitch);
    audio->Pitch = Lerp(audio->Pitch, wanted, Engine::Time::DeltaTime());
}

void TrafficDriver::Update() {
    Game::Vehicle::DrivableVehicle* car = drivableVehicle.Get();
    if (!IsControlled || !car || !car->OnGround) return;
    const float dt = Engine::Time::DeltaTime();
    Klaxon();
    // Run out at or below zero: counting down in frame steps may land on zero exactly, which
    // would hold the car for good.
    if (stayTimeout <= 0.0f) {
        stayTimeout = 0.0f;
        roadBlocked = false;
    } else {
        stayTimeout -= dt;
    }
    if (roadBlocked) {
        blockedTime += dt;
    } else {
        blockedTime = 0.0f;
        blockingVehicle = nullptr;
    }
    if (passingVehicle && (passingTime -= dt) <= 0.0f) passingVehicle = nullptr;
    if (Engine::Rigidbody* body = RootBody.Get()) {
        Engine::Transform& t = body->GetTransform();
        const Engine::Vector3 position = t.Position();
        if (glm::distance(position, target) < TargetReachedDistance && fromPoint && toPoint)
            TakeNextLane();
        const float roadLine = Traffic() ? Traffic()->RoadLineSize : 3.0f;
        Engine::Vector3 lane{0.0f};
        bool turning = false;
        const Engine::Vector3 aim =
            AimPoint(position, LineFollowAccuracy * roadLine, lane, turning);
        const Engine::Vector3 normal = glm::cross(Unit(lane), Up);
        const Engine::Vector3 toTarget = aim - position;
        const Engine::Vector3 dir = Unit(toTarget);
        // On a turn the speed goes by the heading to the turn's end, so the car slows into
        // the corner instead of running wide out of it.
        float heading = glm::dot(t.Forward(), Unit((turning ? startLine : target) - position));
        const float laneLength = glm::length(lane);
        offLane = laneLength > 0.0f ? glm::length(glm::cross(toTarget, lane)) / laneLength : 0.0f;
        if (turning || offLane > LineFollowAccuracy * roadLine) GiveWayOnTheWayIn(position, dir);
        Engine::Vector3 steerDir = dir;
        if (offLane > LineFollowAccuracy * roadLine) {
            steerDir = Unit(dir + normal * glm::dot(dir, normal) * ReturnToLineSpeed);
            heading *= 0.5f;
        }
        speed = t.InverseTransformDirection(body->Velocity()).z;
        float wanted = CalcCurrentCruiseVel() * std::max(std::fabs(heading), MinSpeedValue);
        if (turning && turnSpeed > 0.0f) wanted = std::min(wanted, turnSpeed);
        const float diff = wanted - speed;
        const float s = std::fabs(diff) <= SpeedAccuracy ? 0.0f : (diff > 0.0f ? 1.0f : -1.0f);
        const bool braking = Sign(s) * Sign(speed) < 0.0f;
        accelerationImitation =
            wanted != 0.0f ? Lerp(accelerationImitation, 1.0f, dt * AccelerationImitationRate)
                           : 0.0f;
        onBrakeForceMultiplier =
            braking ? Lerp(onBrakeForceMultiplier, OnBrakeForceMultiplier, dt * OnBrakeForceRate)
                    : 0.0f;
        ProceedEnginePitchSound();
        body->AddRelativeForce(Engine::Vec3::Forward * s * static_cast<float>(pullForce) * dt *
                               (braking ? onBrakeForceMultiplier : accelerationImitation));
        const float perWheel = wheels.empty() ? 0.0f : 1.0f / static_cast<float>(wheels.size());
        for (Engine::WheelCollider* w : wheels)
            w->SetMotorTorque(accelerationImitation * dt * s * static_cast<float>(engineTorque) *
                              perWheel);
        steer = t.InverseTransformDirection(steerDir).x;
        body->AddRelativeTorque(Up * Sign(speed) * steer * static_cast<float>(rotateForce) * dt);
        if (Game::Vehicle::SteeringWheels* steered = steeringWheels.Get()) {
            const float u = 1.0f - std::fabs(speed) / (1.2f * car->MaxSpeed / KmhPerMs);
            const float angle = u * steer * static_cast<float>(steerMaxAngle);
            car->SteerStabilization(angle);
            for (const auto& w : steered->Wheels)
                if (Engine::WheelCollider* wheel = w.Get()) wheel->SetSteerAngle(angle);
        }
        car->ApplyStabilization(dt * StabilizationForce);
    }
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

// Lanes end short of a junction and the next starts past it: steering straight at the next
// lane's far end would cut the corner across the pavement and the oncoming lanes, so the car
// follows its last lane on to where it meets the next one and turns there.
void TrafficDriver::TakeNextLane() {
    TrafficManager* traffic = Traffic();
    if (!traffic) return;
    const Engine::Vector3 lastStart = startLine, lastEnd = target;
    traffic->GetNextRoute(fromPoint, toPoint, line);
    traffic->CalcTargetPoint(*fromPoint, *toPoint, line, startLine, target);
    lastStartLine = lastStart;
    turnFrom = lastEnd;
    turnCorner = (lastEnd + startLine) * 0.5f;
    turnSpeed = 0.0f;
    // Where the two lane lines cross on the ground, when it lies past the last lane's end and
    // short of the next one's start; straight on, a lane change or a turn back keeps the chord.
    const Engine::Vector2 p{lastEnd.x, lastEnd.z}, q{startLine.x, startLine.z};
    const Engine::Vector2 r{lastEnd.x - lastStart.x, lastEnd.z - lastStart.z};
    const Engine::Vector2 s{target.x - startLine.x, target.z - startLine.z};
    const float rLength = glm::length(r), sLength = glm::length(s);
    if (rLength <= 0.0f || sLength <= 0.0f) return;
    const Engine::Vector2 ru = r / rLength, su = s / sLength;
    const float cross = ru.x * su.y - ru.y * su.x;
    if (std::fabs(cross) < 0.2f) return;
    const Engine::Vector2 qp = q - p;
    const float a = (qp.x * su.y - qp.y * su.x) / cross;  // along the last lane from its end
    const float b = (qp.x * ru.y - qp.y * ru.x) / cross;  // along the next lane from its start
    if (a < 0.0f || b > 0.0f) return;
    const Engine::Vector2 corner = p + ru * a;
    turnCorner = {corner.x, (lastEnd.y + startLine.y) * 0.5f, corner.y};
    // The arc that meets both lanes where the shorter leg of the corner ends; a car faster than
    // it allows swings out of the corner into the next lane or the oncoming one.
    const float leg = std::min(a, -b);
    const float halfTurn = 0.5f * std::acos(std::clamp(glm::dot(ru, su), -1.0f, 1.0f));
    if (leg > 0.0f && halfTurn > 0.01f) {
        const float radius = leg / std::tan(std::min(halfTurn, 1.5f));
        turnSpeed = std::max(MinTurnSpeed, std::sqrt(TurnLateralAcceleration * radius));
    }
}

Engine::Vector3 TrafficDriver::AimPoint(const Engine::Vector3& position, float tolerance,
                                        Engine::Vector3& along, bool& turning) const {
    along = target - startLine;
    const Engine::Vector3 path[] = {turnFrom, turnCorner, startLine, target};
    // The nearest point of the turn's two legs and the lane after them, and how far along the
    // way it lies.
    float best = -1.0f, reached = 0.0f, total = 0.0f;
    float lengths[3];
    for (int i = 0; i < 3; ++i) {
        const Engine::Vector3 leg = path[i + 1] - path[i];
        lengths[i] = glm::length(leg);
        const float t =
            lengths[i] > 0.0f
                ? std::clamp(glm::dot(position - path[i], leg) / (lengths[i] * lengths[i]), 0.0f,
                             1.0f)
                : 0.0f;
        const float d = glm::distance(position, path[i] + leg * t);
        if (best < 0.0f || d < best) {
            best = d;
            reached = total + t * lengths[i];
        }
        total += lengths[i];
    }
    const float turn = lengths[0] + lengths[1];
    turning = reached < turn;
    // Round the corner and on the lane: the lane's far end, as ever.
    if (reached >= turn && best <= tolerance) return target;
    // In the turn the car aims a little ahead along it, on into the lane when the corner is
    // near: aiming at the lane's far end from the corner would take it out wide. Off the lane,
    // the far end pulls it back too slowly: it comes back to a point a little ahead on the lane.
    const float ahead = std::max(MinLookAhead, std::fabs(speed) * LookAheadTime);
    float left = reached + ahead;
    for (int i = 0; i < 3; ++i) {
        if (left <= lengths[i] && lengths[i] > 0.0f) {
            along = path[i + 1] - path[i];
            return path[i] + along * (left / lengths[i]);
        }
        left -= lengths[i];
    }
    return target;
}

void TrafficDriver::GiveWayOnTheWayIn(const Engine::Vector3& position, const Engine::Vector3& way) {
    const TrafficManager* traffic = Traffic();
    const Game::Vehicle::DrivableVehicle* car = drivableVehicle.Get();
    if (!traffic || !car || wayInColliders.empty()) return;
    const Engine::Vector3 probe = position + way * WayInProbeDistance;
    const int slots = static_cast<int>(wayInColliders.size());
    Game::Vehicle::DrivableVehicle* other = nullptr;
    const Engine::Rigidbody* own = car->MainRigidbody();
    // Most of the time no other car is anywhere near the probe: then nothing the test could
    // find would hold this one, and it is not made.
    const int near = Engine::Physics::CollidersNearNonAlloc(
        probe, Engine::Vector3(WayInProbeRadius + WayInNearMargin), nearColliders, own,
        traffic->CollisionDetectionLayes, Engine::QueryTriggerInteraction::Ignore);
    if (near >= 0 && CarToGiveWayTo(nearColliders, near, other) < 0) return;
    // The probe reaches into the car's own bonnet, the costliest test of the query and never a
    // car to give way to: it is passed by. Had its colliders taken slots of the list, a car
    // found late might have fallen out of it: then the whole query answers.
    if (own) {
        int passed = 0;
        const int n = Engine::Physics::OverlapSphereNonAlloc(
            probe, WayInProbeRadius, wayInColliders, *own, passed, traffic->CollisionDetectionLayes,
            Engine::QueryTriggerInteraction::Ignore);
        const int at = CarToGiveWayTo(wayInColliders, n, other);
        if (at >= 0 && at + passed < slots) return GiveWayTo(*other);
        if (at < 0 && n < slots) return;
    }
    const int n = Engine::Physics::OverlapSphereNonAlloc(probe, WayInProbeRadius, wayInColliders,
                                                         traffic->CollisionDetectionLayes,
                                                         Engine::QueryTriggerInteraction::Ignore);
    if (CarToGiveWayTo(wayInColliders, n, other) >= 0) GiveWayTo(*other);
}

int TrafficDriver::CarToGiveWayTo(const std::vector<Engine::Collider*>& colliders, int count,
                                  Game::Vehicle::DrivableVehicle*& other) const {
    const Game::Vehicle::DrivableVehicle* car = drivableVehicle.Get();
    for (int i = 0; i < count; ++i) {
        other = colliders[static_cast<size_t>(i)]
                    ->GetSceneObject()
                    .GetComponentInParent<Game::Vehicle::DrivableVehicle>();
        if (other && other != car && other != passingVehicle.Get()) return i;
    }
    other = nullptr;
    return -1;
}

void TrafficDriver::GiveWayTo(Game::Vehicle::DrivableVehicle& other) {
    stayTimeout = StayTimeout;
    roadBlocked = true;
    blockingVehicle = &other;
}

void TrafficDriver::BreakDeadlock() {
    const TrafficDriver* ring[DeadlockRingMax];
    int count = 0;
    const TrafficDriver* d = this;
    for (;;) {
        if (count == DeadlockRingMax) return;
        ring[count++] = d;
        const Game::Vehicle::DrivableVehicle* next = d->blockingVehicle.Get();
        const TrafficDriver* nd = next ? next->GetComponentInChildren<TrafficDriver>() : nullptr;
        // Waiting for a car that drives on, is driven by someone else or stands for good.
        if (!nd || !nd->IsControlled || !nd->roadBlocked || nd->blockedTime < DeadlockTime) return;
        if (nd == this) break;
        for (int i = 1; i < count; ++i)
            if (ring[i] == nd) return;  // a ring further on, broken by its own cars
        d = nd;
    }
    // Every car of the ring finds the same one: furthest off its lane, ties by the older copy.
    const TrafficDriver* goes = ring[0];
    for (int i = 1; i < count; ++i)
        if (ring[i]->offLane > goes->offLane + 0.05f ||
            (std::fabs(ring[i]->offLane - goes->offLane) <= 0.05f &&
             ring[i]->GetInstanceID() < goes->GetInstanceID()))
            goes = ring[i];
    if (goes != this) return;
    passingVehicle = blockingVehicle;
    passingTime = PassingTime;
    blockingVehicle = nullptr;
    roadBlocked = false;
    stayTimeout = 0.0f;
    blockedTime = 0.0f;
}

void TrafficDriver::SlowUpdate() {
    if (roadBlocked && blockingVehicle && blockedTime >= DeadlockTime) BreakDeadlock();
    if (Engine::BoxCollider* box = trigger.Get()) {
        Engine::Vector3 size = box->Size();
        size.z = std::max(std::fabs(speed) * CollideTriggerSpeedCoef, MinTriggerSize);
        box->SetSize(size);
        Engine::Vector3 centre = box->Center();
        centre.z = size.z * 0.5f;
        box->SetCenter(centre);
    }
    Engine::Rigidbody* body = RootBody.Get();
    Game::Vehicle::DrivableVehicle* car = drivableVehicle.Get();
    if (!body || !car) return;
    const SectorManager* grid = nullptr;
    try {
        grid = &SectorManager::Instance();
    } catch (const Game::GameException&) {
        return;
    }
    const Engine::Vector3 position = body->GetTransform().Position();
    if (grid->IsInActiveSector(position)) return;
    if (Engine::Time::TimeSinceLevelLoad() - initTime <= 2.0f && grid->IsInActiveSector(initPoint))
        return;
    const auto* cameras = ::CameraManager::Instance();
    if (cameras && cameras->IsInCameraFrustrum(position)) return;
    if (TrafficManager* traffic = Traffic()) traffic->TrafficVehicleOutOfRange(*car, *this);
}

}  // namespace Game::Traffic
