/*
 * Drives a car body by physics forces, from the moment an Init variant binds it to a Rigidbody
 * until DeInit, Drowning or a drop clears isWorking. Each FixedUpdate measures the speed, lets
 * ChaseStep or WaypointStep turn a direction into throttle and steering, corrects both through
 * ProceedSensors and ProceedStack, and applies the result. The path agent is pinned to the car and
 * serves as a guide: its desired velocity gives a direction, while the forces do the moving.
 * OnSensorStay raises the sensor flags, and FixedUpdate clears them once a step has used them.
 */
#include "game/vehicles/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/traffic/TrafficManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleSpecific.h"

namespace Game::Vehicle {

namespace Vec3 = Engine::Vec3;
using Engine::Vector3;
using Game::Character::CharacterController::HitEntity;

//                                                   Front Right Left RightBlocking LeftBlocking
const std::array<float, 5> Autopilot::SensorsExpanders = {2.0f, 1.0f, 1.0f, 1.0f, 1.0f};
// Both tables are read with the same index as the sensors array, so their order must follow the
// Sensor enum. At a standstill the first three sensors shrink to nothing, while the blocking pair
// keeps 3 m and still notices what stands beside the car.
const std::array<float, 5> Autopilot::SensorsShift = {0.0f, 0.0f, 0.0f, 3.0f, 3.0f};

namespace {
size_t Index(CollisionTrigger::Sensor s) {
    return static_cast<size_t>(s);
}
// Zero counts as positive, so the result is never 0: a target exactly behind the car gives full
// lock to the right instead of no steering.
float Sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}
// Drops the height, so that distances taken from the result are horizontal.
Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

void Autopilot::Awake() {
    // An area's bit is its index shifted, so area 3 gives mask 8. A negative index, for a name
    // that is not found, gives mask 0, and the water test in ChaseStep then never holds.
    const int area = Engine::NavMesh::GetAreaFromName(WaterAreaName);
    waterMask = area >= 0 ? (1 << area) : 0;
    if (!NavMeshAgent) NavMeshAgent = GetComponentInChildren<Engine::NavMeshAgent>(true);
    if (!NavMeshAgent && DebugLog) Engine::Debug::Log("NavMeshAgent not found");
    engineAudioSource = GetComponent<Engine::AudioSource>();
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { UpdateSensors(); }, 0.5f);
    // Each box is filed under its trigger's SensorType; with two triggers of one type the later
    // one wins. A sensor without a box stays null, which the sensor methods below test for.
    if (Engine::SceneObject* triggers = Triggers.Get())
        for (CollisionTrigger* t : triggers->GetComponentsInChildren<CollisionTrigger>(true))
            if (auto* box = t->GetComponent<Engine::BoxCollider>())
                sensors[Index(t->SensorType)] = box;
}

// Shared part of both tactics. The body must outlive the ride or be released through DeInit; the
// vehicle and the wheels are looked up from it, so they belong to the same car.
void Autopilot::Init(Tactic newTactic, Engine::Rigidbody& body) {
    tactic = newTactic;
    rootBody = &body;
    drivableVehicle = body.GetSceneObject().GetComponent<DrivableVehicle>();
    wheels.clear();
    for (Engine::WheelCollider* w :
         body.GetSceneObject().GetComponentsInChildren<Engine::WheelCollider>(true))
        wheels.emplace_back(w);
    // The engine's loop plays while it drives, when the car has one.
    if (Engine::AudioSource* engine = engineAudioSource.Get(); engine && engine->Clip())
        engine->Play();
    // Brakes may still be on from an earlier BrakeAndStop, and the car would pull against them.
    for (const auto& w : wheels)
        if (Engine::WheelCollider* wheel = w.Get()) wheel->SetBrakeTorque(0.0f);
    // Needs drivableVehicle from above, because the car's width and height set the sensor boxes.
    InitSensors();
    if (Engine::NavMeshAgent* agent = NavMeshAgent.Get()) {
        agent->GetSceneObject().SetActive(true);
        agent->GetTransform().SetLocalPosition(Vec3::Zero);
    }
    // Comes last, so that no step runs on a half-prepared car.
    isWorking = true;
}

void Autopilot::InitChase(Engine::Rigidbody& body) {
    Init(Tactic::Chase, body);
    // Without a DrivableVehicle the cruise speed keeps its earlier value. The starting speed is
    // capped by SpeedLimit and converted to m/s: a car with a top speed of 180 km/h starts at 100
    // / 3.6, about 27.8 m/s, but goes on to chase at up to 180.
    if (const DrivableVehicle* v = drivableVehicle.Get()) cruiseVel = v->MaxSpeed;
    // The car comes into the scene already moving.
    if (!body.IsKinematic())
        body.SetVelocity(body.GetTransform().Forward() * std::min(cruiseVel, SpeedLimit) / 3.6f);
}

void Autopilot::InitWaypointTour(const std::vector<Engine::Ref<Engine::Transform>>& points,
                                 Engine::Rigidbody& body) {
    Init(Tactic::WaypointTour, body);
    waypoints = points;
    // With several points the tour begins at the one nearest to the car. The destination goes
    // straight to the agent here, past the time limit in SetDestination.
    if (waypoints.size() > 1) {
        float best = 0.0f;
        for (size_t i = 0; i < waypoints.size(); ++i) {
            const Engine::Transform* w = waypoints[i].Get();
            if (!w) continue;
            const float d = Vec3::Distance(w->Position(), body.GetTransform().Position());
            if (i == 0 || d < best) {
                best = d;
                waypointIndex = i;
            }
        }
        if (const Engine::Transform* w = waypoints[waypointIndex].Get())
            if (Engine::NavMeshAgent* agent = NavMeshAgent.Get())
                agent->SetDestination(w->Position());
    }
    const float maxSpeed = drivableVehicle ? drivableVehicle->MaxSpeed : 100.0f;
    // The cruise speed is a random percentage of the top speed, so cars of one model differ. With
    // a top speed of 120 km/h and a draw of 50 it is 60 km/h, and SpeedLimit caps fast cars.
    cruiseVel =
        std::min(maxSpeed * static_cast<float>(Engine::Random::Range(20, 70)) / 100.0f, SpeedLimit);
}

// Hands the car back: the wheels are released while they are still listed, then the references are
// dropped. The agent's object is switched off until the next Init.
void Autopilot::DeInit() {
    isWorking = false;
    if (Engine::NavMeshAgent* agent = NavMeshAgent.Get()) {
        agent->GetTransform().SetLocalPosition(Vec3::Zero);
        agent->GetSceneObject().SetActive(false);
    }
    speed = stackTimer = exitBlockTime = 0.0f;
    stackSteerSign = 0;
    if (Engine::AudioSource* engine = engineAudioSource.Get()) engine->Stop();
    for (const auto& w : wheels)
        if (Engine::WheelCollider* wheel = w.Get()) {
            // All three wheel values are cleared, or the car would go on rolling, braking or
            // turning with the last ones that were applied.
            wheel->SetBrakeTorque(0.0f);
            wheel->SetMotorTorque(0.0f);
            wheel->SetSteerAngle(0.0f);
        }
    target.Reset();
    waypoints.clear();
    instanceDriver.Reset();
    drivableVehicle.Reset();
    wheels.clear();
    rootBody.Reset();
    DriverExit = DriverWasKilled = false;
}

Engine::Rigidbody* Autopilot::Target() const {
    return target.Get();
}

HitEntity* Autopilot::InstanceDriver() const {
    return instanceDriver.Get();
}

// ---------------------------------------------------------------------------------------------
// Sensors

Engine::BoxCollider* Autopilot::SensorBox(Sensor sensor) const {
    // Null when the prefab has no box for this sensor.
    return sensors[Index(sensor)].Get();
}

float Autopilot::SensorLength(Sensor sensor) const {
    const Engine::BoxCollider* box = SensorBox(sensor);
    return box ? box->Size().z : 0.0f;
}

// Fits the five boxes to the car's width, then has UpdateSensors set their lengths. Without
// vehicle data a car 2.5 m wide and 2 m high is assumed.
void Autopilot::InitSensors() {
    const DrivableVehicle* v = drivableVehicle.Get();
    const VehicleSpecific* data = v ? v->VehicleSpecificPrefab.Get() : nullptr;
    const float w = data ? data->MaxWidth : 2.5f;
    const float h = data ? data->MaxHeight : 2.0f;
    auto width = [&](Sensor s, float value) {
        if (Engine::BoxCollider* box = SensorBox(s)) box->SetSize({value, h, box->Size().z});
    };
    // The front box takes the middle half of the width and each side box a quarter, so together
    // they span the car exactly.
    width(Sensor::Front, w * 0.5f);
    width(Sensor::Left, w * 0.25f);
    width(Sensor::Right, w * 0.25f);
    auto x = [&](Sensor s, float value) {
        if (Engine::BoxCollider* box = SensorBox(s)) {
            box->SetCenter({value, h * 0.5f, box->Center().z});
            box->SetSize({box->Size().x, h, box->Size().z});
        }
    };
    const Engine::BoxCollider* front = SensorBox(Sensor::Front);
    const Engine::BoxCollider* right = SensorBox(Sensor::Right);
    // Half of both widths puts the side boxes edge to edge with the front one. At 2.5 m the front
    // box is 1.25 m wide and a side box 0.625 m, so c is 0.9375 and the right box covers 0.625 to
    // 1.25 m.
    const float c = ((front ? front->Size().x : 0.0f) + (right ? right->Size().x : 0.0f)) * 0.5f;
    x(Sensor::Front, 0.0f);
    x(Sensor::Right, c);
    x(Sensor::Left, -c);
    const Engine::BoxCollider* leftBlock = SensorBox(Sensor::LeftBlocking);
    // The blocking boxes start where the car's side ends and reach outwards. The left box's width
    // is used for both sides, so the two should be equally wide.
    const float a = (w + (leftBlock ? leftBlock->Size().x : 0.0f)) * 0.5f;
    x(Sensor::RightBlocking, a);
    x(Sensor::LeftBlocking, -a);
    UpdateSensors();
}

void Autopilot::UpdateSensors() {
    // The length grows with speed in either direction, up to MaxSensorVelocity.
    const float v = std::min(std::fabs(speed), MaxSensorVelocity);
    for (size_t i = 0; i < sensors.size(); ++i)
        if (Engine::BoxCollider* box = sensors[i].Get()) {
            // At 10 m/s the front sensor is 10 * 0.6 * 2 = 12 m long, the side ones 6 m and the
            // blocking ones 6 + 3 = 9 m.
            const float length =
                v * SensorSizeVelocityFactor * SensorsExpanders[i] + SensorsShift[i];
            box->SetSize({box->Size().x, box->Size().y, length});
            // The centre moves out by half the length, so the box keeps starting at the sensor's
            // origin and grows forwards only.
            box->SetCenter({box->Center().x, box->Center().y, length * 0.5f});
        }
}

void Autopilot::OnSensorStay(Engine::Collider& collider, Sensor sensor) {
    // A collider without a rigidbody skips the closing test and always raises the flag, so walls
    // and posts count whatever the speed.
    if (const Engine::Rigidbody* other = collider.AttachedRigidbody())
        if (const Engine::Rigidbody* car = rootBody.Get()) {
            // r is the other body's velocity as seen from the car, negative along the forward axis
            // while the gap closes. At 20 m it must close by at least 15 m/s to count; at 2 m even
            // a body pulling away at up to 3 m/s still does.
            const Vector3 r = other->Velocity() - car->Velocity();
            const float d = Vec3::Distance(car->Position(), other->Position());
            // Far objects count only while they close in along the car's axis.
            if (Vec3::Dot(car->GetTransform().Forward(), r) > 5.0f - d) return;
        }
    switch (sensor) {
        case Sensor::Front:
            frontS = true;
            break;
        case Sensor::Right:
            rightS = true;
            break;
        case Sensor::Left:
            leftS = true;
            break;
        case Sensor::RightBlocking:
            rightBlockS = true;
            break;
        case Sensor::LeftBlocking:
            leftBlockS = true;
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Steps

void Autopilot::Update() {
    // The agent would otherwise walk off along its path by itself; pinning it to the car every
    // frame keeps its direction valid for where the car really is.
    if (!isWorking) return;
    if (Engine::NavMeshAgent* agent = NavMeshAgent.Get())
        agent->GetTransform().SetLocalPosition(Vec3::Zero);
}

void Autopilot::FixedUpdate() {
    if (!isWorking) return;
    Engine::Rigidbody* body = rootBody.Get();
    DrivableVehicle* vehicle = drivableVehicle.Get();
    if (!body || !vehicle) return;
    // Tested before any steering, so a sunk car gets no more drive force. Drowning clears
    // isWorking, so this branch runs once.
    if (vehicle->DeepInWater) {
        Drowning();
        return;
    }
    // Runs before the speed is measured, so the sensor lengths follow the speed of the step
    // before.
    slowUpdateProc->ProceedOnFixedUpdate();
    const Engine::Transform& t = body->GetTransform();
    // Only the forward part counts: it is negative in reverse, and a sideways slide does not add
    // to it.
    speed = Vec3::Dot(body->Velocity(), t.Forward());
    // Uses the whole velocity, unlike speed, so a sliding car is not taken for a stuck one. The
    // limit of 3 km/h is about 0.83 m/s. While isStacked holds, ProceedStack counts the same timer
    // down, so nothing may be added here.
    if (!isStacked && Vec3::Magnitude(body->Velocity()) * 3.6f < StackVelocity) {
        stackTimer += Engine::Time::FixedDeltaTime();
        if (stackTimer > StackTimeToAction) isStacked = true;
    }
    float throttle = 0.0f, steer = 0.0f;
    if (tactic == Tactic::Chase)
        ChaseStep(throttle, steer);
    else
        WaypointStep(throttle, steer);
    // The chase step may have dropped the driver and stopped the car; it is then left alone.
    if (isWorking) vehicle->ApplyStabilization(Engine::Time::FixedDeltaTime() * StabilizationForce);
    // Sensor contacts report only presence, so the flags have to fall back here or an obstacle
    // once seen would hold forever.
    frontS = leftS = leftBlockS = rightS = rightBlockS = false;
}

void Autopilot::ChaseStep(float& throttle, float& steer) {
    Engine::Rigidbody* body = rootBody.Get();
    DrivableVehicle* vehicle = drivableVehicle.Get();
    using Game::Character::PlayerInteractionsManager;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // The target is found anew each step, because the player can get into or out of a car at any
    // time: the driven car's body while driving, else the player's own.
    target.Reset();
    if (interactions) {
        if (interactions->IsDrivingAVehicle()) {
            if (DrivableVehicle* driven = interactions->LastDrivableVehicle.Get())
                target = driven->MainRigidbody();
        } else if (auto* player = interactions->Player()) {
            target = player->GetComponent<Engine::Rigidbody>();
        }
    }
    Engine::Rigidbody* aim = target.Get();
    if (!aim) {
        // With nobody to chase the goal is 0: at 18 km/h the throttle is -18 / 5, limited to -1,
        // and it eases off as the car slows to a stop.
        ProceedSensors(throttle, steer, 0.0f);
        ApplyThrottle(throttle);
        ApplySteer(steer);
        return;
    }
    const Engine::Transform& t = body->GetTransform();
    const Engine::Transform& at = aim->GetTransform();
    // Horizontal, so a target on a bridge overhead counts as near.
    const float d = Vec3::Distance(Flat(t.Position()), Flat(at.Position()));
    throttle = 0.0f;
    // Both conditions are needed. With the default 20 m, a target 15 m away moving at 1 m/s (3.6
    // km/h) starts the drop, while one driving past at 30 km/h is chased further.
    if (d < MaxDistanceToDrop &&
        Vec3::Magnitude(aim->Velocity()) < MaxTargetVelocityToDrop / 3.6f) {
        // Line up with the target's heading and brake to a stop.
        steer = t.InverseTransformDirection(at.Forward()).x;
        ProceedSensors(throttle, steer, 0.0f);
        // speed is in m/s here, so an attempt needs less than 18 km/h, and reversing also
        // qualifies.
        if (speed < 5.0f && exitBlockTime <= 0.0f) {
            // The wait starts before the checks, so that after a failed attempt the door and water
            // tests are not repeated every step.
            exitBlockTime = ExitBlockedCheckFreq;
            Vector3 offset;
            const bool blocked =
                vehicle->IsDoorBlockedOffset(DropPassengersBlockingLayer, t, offset, true);
            bool water = false;
            if (Engine::NavMeshAgent* agent = NavMeshAgent.Get()) {
                // The area mask at the sampled path position tells whether the way leads over
                // water.
                Engine::NavMeshHit hit;
                agent->SamplePathPosition(-1, 50.0f, hit);
                water = (hit.mask & waterMask) != 0;
            }
            // After the drop the step ends at once: DropPassangers has set the brakes, and
            // applying a throttle would work against them.
            if (!blocked && !vehicle->DeepInWater && !water) {
                isWorking = false;
                DropPassangers();
                return;
            }
        }
    } else {
        // Aims ahead of the target, so the car tends to cut in front of it rather than run into
        // its back.
        const Vector3 p = at.Position() + at.Forward() * TargetForwardShift;
        Vector3 direction = p - t.Position();
        // Nearer than this the direct line is used, since a path's detours matter less and the
        // target moves too quickly for one request a second.
        if (d > NavigatorToUseDistance)
            if (Engine::NavMeshAgent* agent = NavMeshAgent.Get()) {
                SetDestination(p, 1.0f);
                // Until the path is found (or off the mesh) the way is straight at the target.
                const Vector3 way = agent->DesiredVelocity();
                if (Vec3::SqrMagnitude(way) > 0.01f) direction = way;
            }
        Vector3 local = t.InverseTransformDirection(Vec3::Normalize(direction));
        // In the car's frame x is the sideways part of the direction: 0 straight ahead, 1 directly
        // to the right, about 0.71 at 45 degrees.
        steer = Vec3::Normalize(local).x;
        float goal = cruiseVel;
        // With the aim point behind, x alone would shrink towards 0 just when the longest turn is
        // needed, so the wheels go to full lock. The speed goal falls to a tenth for a tight turn:
        // 12 km/h for a cruise speed of 120.
        if (Vec3::Dot(direction, t.Forward()) < 0.0f) {
            steer = Sign(steer);
            goal = cruiseVel * 0.1f;
        }
        if (Vec3::Distance(Flat(t.Position()), Flat(p)) < CheckChaseDistance) goal = 0.0f;
        // ProceedSensors must come first: it leaves a steering wish that ProceedStack reads to
        // choose its side.
        ProceedSensors(throttle, steer, goal);
        ProceedStack(throttle, steer);
    }
    ApplyThrottle(throttle);
    ApplySteer(steer);
    // Counts down in both branches, but the steps that return early above do not reach it.
    if (exitBlockTime > 0.0f) exitBlockTime -= Engine::Time::FixedDeltaTime();
}

void Autopilot::WaypointStep(float& throttle, float& steer) {
    // Without waypoints nothing is applied, and the car rolls on.
    if (waypoints.empty()) return;
    // FixedUpdate has already checked rootBody, so it is used here without a test.
    const Engine::Transform& t = rootBody->GetTransform();
    const Engine::Transform* w = waypoints[waypointIndex].Get();
    if (w && Vec3::Distance(t.Position(), w->Position()) < CheckDistance) {
        // The index wraps round, so after the last point the tour goes back to the first.
        waypointIndex = (waypointIndex + 1) % waypoints.size();
        if (const Engine::Transform* next = waypoints[waypointIndex].Get())
            SetDestination(next->Position(), 1.0f);
    }
    // Without an agent, or while it has no direction to give, the steering stays 0 and the car
    // keeps going straight at its cruise speed.
    Vector3 desired = NavMeshAgent ? NavMeshAgent->DesiredVelocity() : Vec3::Zero;
    if (Vec3::SqrMagnitude(desired) > 0.0f) {
        steer = Vec3::Normalize(t.InverseTransformDirection(Vec3::Normalize(desired))).x;
        // As in the chase, a way that leads backwards calls for full lock.
        if (Vec3::Dot(desired, t.Forward()) < 0.0f) steer = Sign(steer);
    }
    ProceedSensors(throttle, steer, cruiseVel);
    ProceedStack(throttle, steer);
    ApplyThrottle(throttle);
    ApplySteer(steer);
}

// Limits how often a path is requested. A call that comes too soon is dropped, not queued, so the
// caller has to ask again.
void Autopilot::SetDestination(const Vector3& point, float timeOut) {
    const float now = Engine::Time::GetTime();
    if (now - lastTimeSetDestination < timeOut) return;
    // Off the roads the agent has no place on its mesh, and the car goes straight at its target
    // until it is back on one; asking then would only log an error every second.
    if (Engine::NavMeshAgent* agent = NavMeshAgent.Get();
        agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh())
        agent->SetDestination(point);
    // The time is taken even when the agent could not accept the point, so the mesh is tested no
    // more often than the limit allows.
    lastTimeSetDestination = now;
}

// Turns a speed goal in km/h into a throttle from -1 to 1 and bends the steering away from what
// the sensors see.
void Autopilot::ProceedSensors(float& throttle, float& steer, float goal) {
    throttle = 0.0f;
    // The stuck manoeuvre sets both values itself; the steering is left as it came in, since its
    // sign is needed there.
    if (isStacked) return;
    // An obstacle ahead replaces the goal with 95% of the present speed, so the braking grows with
    // speed: at 60 km/h the goal is 57 and the throttle -0.6, at 100 km/h it is -1.
    if (frontS) goal = speed * 3.6f * 0.95f;
    // A blocked side forbids turning towards it but leaves the other direction free. With both
    // sides blocked the two clamps together give 0, straight on.
    if (rightBlockS) steer = std::clamp(steer, -1.0f, 0.0f);
    if (leftBlockS) steer = std::clamp(steer, 0.0f, 1.0f);
    // An obstacle ahead on the left pushes the car right, and the other way round, unless that
    // would steer it into a blocked side. When both side sensors report and the right is free, the
    // left one wins.
    if (leftS && !rightBlockS)
        steer += 0.5f;
    else if (rightS && !leftBlockS)
        steer -= 0.5f;
    // Within 5 km/h of the goal the throttle is proportional: for a goal of 50 it is 0.4 at 48
    // km/h and full at 45 or less. This keeps the car from switching between full pull and full
    // braking.
    throttle = std::clamp((goal - speed * 3.6f) / SpeedAccuracy, -1.0f, 1.0f);
    steer = std::clamp(steer, -1.0f, 1.0f);
}

// Replaces the throttle and steering while the car is stuck, and leaves them alone otherwise. The
// timer that FixedUpdate filled to just over three seconds is run down here, so an attempt to get
// free lasts about as long.
void Autopilot::ProceedStack(float& throttle, float& steer) {
    if (!isStacked) return;
    if (stackTimer > 0.0f) {
        stackTimer -= Engine::Time::FixedDeltaTime();
    } else {
        isStacked = false;
        stackSteerSign = 0;
    }
    throttle = -1.0f;
    // The side is chosen once and kept, or the wheels would follow each small change of the wish.
    // It is opposite to the wanted turn, because reversing with the wheels to the left swings the
    // nose to the right; a wish of 0 gives -1.
    if (stackSteerSign == 0) stackSteerSign = steer > 0.0f ? -1 : (steer < 0.0f ? 1 : -1);
    steer = static_cast<float>(stackSteerSign);
    const float phase = stackTimer - std::trunc(stackTimer / 2.0f);
    if (phase <= OneWayTime) {
        throttle = 1.0f;
        steer = -static_cast<float>(stackSteerSign);
    }
}

void Autopilot::ApplyThrottle(float throttle) {
    lastThrottle = throttle;
    Engine::Rigidbody* body = rootBody.Get();
    // A kinematic body ignores forces, so nothing is applied, neither to it nor to the wheels.
    if (!body || body->IsKinematic()) return;
    const float dt = Engine::Time::FixedDeltaTime();
    float pull = throttle * PullForce * dt;
    // A throttle of opposite sign to the speed means braking. With a step of 0.02 s full throttle
    // pulls with 6000, and full throttle against the motion with 18000.
    if (throttle * speed < 0.0f) pull *= OnBrakeForceMultiplier;
    body->AddRelativeForce({0.0f, 0.0f, pull});
    if (wheels.empty()) return;
    // Split over the wheels, so the total does not depend on how many the car has.
    const float torque = dt * throttle * EngineTorque / static_cast<float>(wheels.size());
    for (const auto& w : wheels)
        if (Engine::WheelCollider* wheel = w.Get()) wheel->SetMotorTorque(torque);
}

void Autopilot::ApplySteer(float steer) {
    lastSteer = steer;
    Engine::Rigidbody* body = rootBody.Get();
    if (!body) return;
    const float dt = Engine::Time::FixedDeltaTime();
    // The torque turns the other way in reverse, as a real car does for the same wheel angle.
    if (!body->IsKinematic())
        body->AddRelativeTorque({0.0f, Sign(speed) * steer * RotateForce * dt, 0.0f});
    const SteeringWheels* steered =
        drivableVehicle ? drivableVehicle->GetComponent<SteeringWheels>() : nullptr;
    if (!steered) return;
    const float maxSpeed = drivableVehicle->MaxSpeed;
    // The lock narrows with speed. For a top speed of 120 km/h the divisor is 40 m/s, so full
    // steering gives 60 degrees at a standstill, 30 at 20 m/s and 10 at top speed.
    const float angle =
        steer * SteerMaxAngle * (1.0f - std::fabs(speed) / (1.2f * maxSpeed / 3.6f));
    for (const auto& w : steered->Wheels)
        if (Engine::WheelCollider* wheel = w.Get()) wheel->SetSteerAngle(angle);
}

// The brake torque stays on the wheels after the autopilot stops working, until Init or DeInit
// clears it.
void Autopilot::BrakeAndStop() {
    for (const auto& w : wheels)
        if (Engine::WheelCollider* wheel = w.Get()) wheel->SetBrakeTorque(BrakeTorque);
    if (Engine::NavMeshAgent* agent = NavMeshAgent.Get()) agent->Stop();
}

// Stops the car for good where it is; only a new Init sets it working again.
void Autopilot::Drowning() {
    isWorking = false;
    if (Engine::Rigidbody* body = rootBody.Get(); body && !body->IsKinematic())
        body->SetVelocity(Vec3::Zero);
    BrakeAndStop();
}

// ---------------------------------------------------------------------------------------------
// The driver gets out

namespace {

// The traffic keeps the police count; a car chasing without it counts nowhere.
Game::Traffic::TrafficManager* Traffic() {
    // A GameException from Instance() becomes null, so callers test the pointer instead of
    // catching.
    try {
        return &Game::Traffic::TrafficManager::Instance();
    } catch (const Game::GameException&) {
        return nullptr;
    }
}

}  // namespace

// Also works for a car without a DummyDriver: it is still stopped, braked and marked with
// DriverExit, but nobody gets out.
void Autopilot::DropPassangers() {
    isWorking = false;
    DriverExit = true;
    Engine::Rigidbody* body = rootBody.Get();
    if (body && !body->IsKinematic()) body->SetVelocity(Vec3::Zero);
    DrivableVehicle* vehicle = drivableVehicle.Get();
    DummyDriver* driver = vehicle ? vehicle->GetComponentInChildren<DummyDriver>() : nullptr;
    if (driver && vehicle) {
        DriverWasKilled = driver->DriverDead;
        // The police count drops once a car: now for a dead driver, when the officer who got
        // out goes back to the pool for a living one, else when the car goes back.
        if (DriverWasKilled)
            if (Game::Traffic::TrafficManager* traffic = Traffic()) traffic->FreeCopVehicleSlot();
        HitEntity* hero = nullptr;
        if (auto* interactions = Game::Character::PlayerInteractionsManager::Instance())
            hero = interactions->Player();
        driver->InitOutOfVehicle(false, hero, false);
        vehicle->OpenVehicleDoor(VehicleDoor::LeftDoor, false);
        instanceDriver = driver->InitedStatusNPC();
        if (HitEntity* npc = instanceDriver.Get()) {
            // The handler marks the driver as killed if it dies after leaving the car.
            npc->DiedEvent.AddUnique(Engine::Callback<>::Of(this, &Autopilot::DropedCopKillEvent));
            if (!DriverWasKilled) {
                // The NPC's HitEntity can sit below a BaseNPC. The callback then has to hang on
                // that parent's object, as the whole NPC is what goes back to the pool.
                Engine::SceneObject* pooled = &npc->GetSceneObject();
                if (auto* whole = npc->GetComponentInParent<Game::Enemy::BaseNPC>())
                    pooled = &whole->GetSceneObject();
                PoolManager::Instance().AddBeforeReturnEvent(pooled, [](Engine::SceneObject&) {
                    if (Game::Traffic::TrafficManager* traffic = Traffic())
                        traffic->FreeCopVehicleSlot();
                });
            }
            // The callback below runs much later, so it holds references and tests them instead of
            // keeping raw pointers.
            Engine::Ref<HitEntity> held = npc;
            Engine::Ref<DrivableVehicle> car = vehicle;
            PoolManager::Instance().AddBeforeReturnEvent(
                vehicle, [held, car](Engine::SceneObject&) {
                    HitEntity* n = held.Get();
                    DrivableVehicle* c = car.Get();
                    // Only an NPC still attached to this car goes back along with it; one that has
                    // been moved to another parent is left alone.
                    if (n && c && n->GetTransform().Parent() == &c->GetTransform())
                        PoolManager::Instance().ReturnToPool(&n->GetSceneObject());
                });
        }
    }
    BrakeAndStop();
}

void Autopilot::DropedCopKillEvent() {
    DriverWasKilled = true;
}

void Autopilot::ChangeDropedCopKillEvent() {
    // Undoes the subscription made at the drop; the callback is built from the same object and
    // method so that it matches.
    if (HitEntity* npc = instanceDriver.Get())
        npc->DiedEvent.Remove(Engine::Callback<>::Of(this, &Autopilot::DropedCopKillEvent));
}

}  // namespace Game::Vehicle
