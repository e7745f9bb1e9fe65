/*
 * Turns clicks and stick movement into a destination for the path agent, then walks the body there
 * by feeding the animation driver. Update runs once a frame: it reads the input, picks the
 * destination or the enemy, and decides whether that enemy is in reach. FixedUpdate turns those
 * decisions into one driver step, with the weapon and aim orders that go with it. The two halves
 * meet only in fields: enemyTarget, attackEnemy and resetPending on one side, and the agent's own
 * path on the other.
 */
#include "game/camera/demo/AIController.h"

#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "game/camera/demo/RTSProjector.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/human/Human.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/registry/EntityManager.h"
#include "game/combat/WeaponController.h"
#include "game/controls/input/InputManager.h"

namespace Game::Character {

using CharacterController::HitEntity;
using Engine::Vector3;
using Extras::EntityManager;
using Input::InputManager;
using Input::InputType;

namespace {
// White marks a point on the ground to walk to, red the enemy being followed.
constexpr Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
// [Units: metres] how near a click must land to an entity to pick it as the enemy.
constexpr float PickRadius = 2.0f;
// [Units: metres] how far ahead the stick sends the body.
constexpr float StickReach = 10.0f;
}  // namespace

void AIController::Awake() {
    agent = GetComponent<Engine::NavMeshAgent>();
    // The agent only finds the way: the movement driver moves the body along it.
    if (Engine::NavMeshAgent* a = agent.Get()) {
        a->SetEnabled(true);
        a->UpdatePosition = a->UpdateRotation = false;
    }
    animationController = GetComponent<CharacterController::AnimationController>();
    inputManager = InputManager::Instance();
    human = GetComponent<CharacterController::Human>();
    velocityFilter = Input::InputFilter(10, 1.0f);
    // The body counts as already at its target, so a first click within TargetChangeTolerance of
    // it does nothing.
    targetPos = GetTransform().Position();
}

void AIController::Activate(bool status) {
    SetEnabled(status);
    if (Engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(status);
    // Forgets the former destination, so SetTarget measures the next point from where the body
    // stands now.
    targetPos = GetTransform().Position();
}

void AIController::SetTarget(const Vector3& point) {
    // Measured from the last accepted target, not from the last request, so small moves add up.
    // With a tolerance of 1 and a target at x = 0, requests at 0.4 and 0.8 are dropped and one at
    // 1.2 is taken.
    if (Engine::Vec3::Distance(point, targetPos) <= TargetChangeTolerance) return;
    targetPos = point;
    if (Engine::NavMeshAgent* a = agent.Get(); a && a->IsOnNavMesh()) a->SetDestination(point);
    // An enemy gets its red mark from UpdateEnemy, and a stick target moves along with the body,
    // so only a plain ground click is marked here.
    if (!enemyTarget && !stickMove)
        if (RTSProjector* projector = RTSProjector::Instance()) projector->Project(point, White);
}

void AIController::Update() {
    InputManager* hub = inputManager.Get();
    // The hub may not exist yet when Awake runs, so an empty ref is looked up again each frame.
    if (!hub) {
        hub = InputManager::Instance();
        inputManager = hub;
    }
    // A body without a Human component still takes input.
    const CharacterController::Human* body = human.Get();
    // Someone else steers a remote body, and a dead one takes no orders.
    if (hub && (!body || (!body->Remote && !body->Dead))) UpdateInput(*hub);
    UpdateEnemy();
    // Kept for the driver's next step: a frame may pass without a fixed step.
    if (hub && hub->GetInput<bool>(InputType::Reset, false)) resetPending = true;
}

void AIController::UpdateInput(InputManager& hub) {
    const Input::Input& waypoint = hub.GetInput(InputType::WaypointPos);
    if (waypoint.Valid) {
        const Vector3 point = std::get<Vector3>(waypoint.Value);
        // enemyTarget and stickMove must be set before SetTarget, which reads both to decide on
        // the white mark. The result replaces the former enemy, so a click that finds nobody drops
        // it.
        enemyTarget = EntityManager::Instance().Find(point, PickRadius, "Player");
        stickMove = false;
        SetTarget(point);
        // A click wins over the stick in the same frame.
        return;
    }
    const Input::Input& move = hub.GetInput(InputType::Move);
    if (hub.InputPreset != Input::InputPreset::RPG || !move.Valid) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const Engine::Vector2 stick = std::get<Engine::Vector2>(move.Value);
    const Engine::Transform& view = camera->GetTransform();
    // The view direction is flattened so that a camera looking down still steers along the ground.
    // With the camera facing +z, a stick of (0, 1) puts the target 10 m ahead of the body, and (0,
    // 0.5) puts it 5 m ahead.
    const Vector3 ahead = Engine::Vec3::Normalize(view.Forward() * Vector3(1.0f, 0.0f, 1.0f));
    const Vector3 direction = ahead * stick.y + view.Right() * stick.x;
    stickMove = true;
    SetTarget(GetTransform().Position() + direction * StickReach);
}

void AIController::UpdateEnemy() {
    // Cleared first, so that each early return below leaves the attack off.
    attackEnemy = false;
    const HitEntity* enemy = enemyTarget.Get();
    if (!enemy) return;
    if (RTSProjector* projector = RTSProjector::Instance())
        projector->Project(enemy->GetTransform().Position(), Red);
    if (enemy->Dead) {
        enemyTarget.Reset();
        // The path goes together with the target, because Drive steers only while the agent has
        // one.
        if (Engine::NavMeshAgent* a = agent.Get()) a->ResetPath();
        return;
    }
    attackEnemy = Engine::Vec3::Distance(enemy->GetTransform().Position(),
                                         GetTransform().Position()) < AttackDistance;
}

// The movement driver takes one step of the body per fixed step.
void AIController::FixedUpdate() {
    Drive();
}

void AIController::Drive() {
    CharacterController::AnimationController* driver = animationController.Get();
    CharacterController::Human* body = human.Get();
    const Engine::Transform& t = GetTransform();
    const Vector3 position = t.Position();
    CharacterController::AnimationController::Input in;
    // The input starts as a standing pose that looks straight ahead; the branches below overwrite
    // it only to attack or to walk.
    in.lookPos = position + t.Forward() + Engine::Vec3::Up * TargetLookOffset;
    bool aim = false;
    Engine::NavMeshAgent* a = agent.Get();
    // The agent does not move the body, so it has to be told each step where the driver has taken
    // it.
    if (a && a->IsOnNavMesh()) a->SetNextPosition(position);
    if (a && a->HasPath()) {
        if (HitEntity* enemy = enemyTarget.Get(); enemy && attackEnemy) {
            if (body)
                if (Game::Weapons::WeaponController* weapons = body->GetWeaponController())
                    weapons->Attack(enemy);
            // Holds the agent while the body fights; the walking branch lifts this with Resume.
            a->Stop();
            in.camMove = Smooth(t.Forward());
            in.lookPos = enemy->GetTransform().Position() + Engine::Vec3::Up * 1.6f;
            aim = true;
        } else if (Engine::Vec3::SqrMagnitude(a->Destination() - position) > 1.0f) {
            // Reached only when more than 1 m from the destination. Nearer than that neither
            // branch runs and the body stands.
            a->Resume();
            in.camMove = Smooth(a->SteeringTarget() - position);
            in.inputMove = {0.0f, 1.0f, 0.0f};
            in.lookPos = position + in.camMove + Engine::Vec3::Up * TargetLookOffset;
        }
    }
    // Takes the request and clears it, so a reset seen in several frames before this step is still
    // carried out once.
    const bool reset = resetPending;
    resetPending = false;
    if (body) {
        body->Aim(aim);
        if (reset) {
            if (CameraManager* rig = CameraManager::Instance()) rig->ResetCameraMode();
            body->Resurrect();
        }
    }
    // Tested this late so that aiming, reset and revival work without a driver too.
    if (!driver) return;
    // Read after Resurrect, so the driver gets the state that the revival leaves.
    in.die = body && body->Dead;
    in.reset = reset;
    in.smoothAimRotation = true;
    driver->Move(in);
}

// Drops the height and filters x and z as a 2D vector, whose y comes back as world z. Normalising
// comes last, so the distance to the corner never turns into speed: a filtered (3, 4) returns
// (0.6, 0, 0.8).
Vector3 AIController::Smooth(const Vector3& direction) {
    velocityFilter.AddSample({direction.x, direction.z});
    const Engine::Vector2 v = velocityFilter.GetValue();
    return Engine::Vec3::Normalize(Vector3(v.x, 0.0f, v.y));
}

}  // namespace Game::Character
