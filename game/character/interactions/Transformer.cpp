/*
 * Runs a form change as a coroutine that waits out the morph and swaps models, physics and
 * parenting around that wait. Attempts come in through Transform, which checks the cooldown, a
 * running morph and the free room, then starts CarRoutine or RobotRoutine. While a morph runs,
 * transformating is set, and together with currentForm it tells FixedUpdate when to grow the box.
 * The car in use is held in car until ReleaseCar unties it from the robot, which has to happen
 * before the pool gets it back. DeInit, CarLost and ResetToRobotForm stop the coroutines first, so
 * a suspended morph cannot resume over their clean-up.
 */
#include "game/character/interactions/Transformer.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/modes/CameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/body/DontGoThroughThings.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/controls/input/InputManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Character {

namespace Vec3 = Engine::Vec3;
using CharacterController::AnimationController;
using CharacterController::HitEntity;
using Game::GlobalComponent::PointSoundManager;
using Game::GlobalComponent::TypeOfSound;

namespace {
void Log(bool on, const char* text) {
    if (on) Engine::Debug::Log(text);
}
}  // namespace

// Does its work once until DeInit clears inited. A repeated call, such as the one in RobotRoutine,
// leaves the form and the references of a robot already set up as they are.
void Transformer::Init(TransformerForm form) {
    if (inited) return;
    Log(DebugLog, "Заинициэйтился");
    if (Engine::SceneObject* model = robotModel.Get()) model->SetActive(true);
    currentForm = form;
    mainAnimator = GetComponent<Engine::Animator>();
    mainController = GetComponent<AnimationController>();
    owner = GetComponent<HitEntity>();
    dontGoThroughThings = GetComponent<::DontGoThroughThings>();
    rb = GetComponent<Engine::Rigidbody>();
    if (Engine::BoxCollider* box = transformationCollider.Get()) {
        // The authored size, once: a later life finds the box as the last morph left it.
        if (!colliderMeasured) {
            trColSize = box->Size();
            trColCenter = box->Center();
            colliderMeasured = true;
        }
        // The box can stand at zero because EnoughSpaceForCar and FixedUpdate work from trColSize
        // and trColCenter, not from its current size.
        box->SetSize(Vec3::Zero);
        box->GetSceneObject().SetActive(false);
    }
    inited = true;
}

// A stopped routine never reaches the line that clears transformating, so it is cleared by hand
// here; left set, it would make Transform refuse the attempts of the next life.
void Transformer::DeInit() {
    StopAllRoutines();
    transformating = false;
    // The car of the car form goes back with a health of its own: left in the street, it would
    // go on sharing the robot's, and a hit on it would still hurt him.
    if (Engine::SceneObject* taken = car.Get()) {
        // ReleaseCar empties the car reference, so the local pointer is what still reaches the
        // object for the pool below. If the pool does not accept it, the car is switched off
        // instead.
        ReleaseCar(*taken);
        if (!PoolManager::Instance().ReturnToPool(taken)) taken->SetActive(false);
    }
    if (Engine::BoxCollider* box = transformationCollider.Get())
        box->GetSceneObject().SetActive(false);
    if (Engine::SceneObject* morph = transformationModel.Get()) morph->SetActive(false);
    inited = false;
}

void Transformer::Start() {
    // NameToLayer gives an index and the shift turns it into a mask bit: index 8 becomes 256.
    // EnoughSpaceForCar removes this bit from its mask.
    bigDynamicLayer = 1 << Engine::LayerMask::NameToLayer("Terrain");
    // Has no effect if Init has already run with another form.
    Init(TransformerForm::Robot);
}

void Transformer::Update() {
    if (isPlayer && !transformating)
        if (auto* input = Game::Character::Input::InputManager::Instance();
            input && input->GetInput<bool>(Game::Character::Input::InputType::Action, false))
            Transform(nullptr, nullptr);
    // The movement driver sets root motion otherwise.
    if (Engine::Animator* animator = mainAnimator.Get(); animator && transformating)
        animator->ApplyRootMotion = false;
}

void Transformer::FixedUpdate() {
    // Robot form during a morph means the way to the car, as CarRoutine changes currentForm after
    // its wait. The way back leaves the box alone.
    if (transformating && currentForm == TransformerForm::Robot)
        if (Engine::BoxCollider* box = transformationCollider.Get()) {
            // The share of the morph that has passed: 1.77 s into the default 3.54 s gives 0.5, so
            // half the size and half the centre offset. Scaling both alike makes the box grow out
            // of its object's origin, and the clamp holds it at full size if the routine ends a
            // little late.
            const float t = Engine::Mathf::Clamp01(
                (Engine::Time::GetTime() - transformationStartTime) / timeToTransformation);
            box->SetSize(trColSize * t);
            box->SetCenter(trColCenter * t);
        }
    if (hitTimer > -1.0f) hitTimer -= 2.0f * Engine::Time::FixedDeltaTime();
}

void Transformer::Transform() {
    Transform(nullptr, nullptr);
}

void Transformer::Transform(Engine::SceneObject* existingCar, HitEntity*) {
    const float now = Engine::Time::GetTime();
    // The time is stored before the room is checked, so an attempt that fails for lack of room
    // also spends the cooldown: after one at 10.0 s the next is taken from 11.0 s with the default
    // of 1 s. Attempts refused here make no sound.
    if (transformating || now < transformationTryTime + transformationTryCD) return;
    transformationTryTime = now;
    bool started = false;
    // The room is tested before the morph starts and not again when the car is placed at its end.
    if (currentForm == TransformerForm::Robot && EnoughSpaceForCar()) {
        StartRoutine(CarRoutine());
        started = true;
    } else if (currentForm == TransformerForm::Car && EnoughSpaceForRobot()) {
        StartRoutine(RobotRoutine(existingCar));
        started = true;
    }
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(GetTransform().Position(),
                                 started ? TypeOfSound::TransformationMain : TypeOfSound::Fail);
}

// Turns carOffset into world axes. An offset of (1, 0, 2) stays (1, 0, 2) for an unrotated robot
// and becomes (-1, 0, -2) once he has turned 180 degrees about the up axis.
Engine::Vector3 Transformer::OffsetOnRobotAxes() const {
    const Engine::Transform& t = GetTransform();
    return t.Right() * carOffset.x + t.Up() * carOffset.y + t.Forward() * carOffset.z;
}

bool Transformer::EnoughSpaceForCar() const {
    if (currentForm == TransformerForm::Car) return true;
    const Engine::BoxCollider* box = transformationCollider.Get();
    if (!box) return true;
    const Engine::Transform& t = box->GetTransform();
    // CheckBox takes half extents: a measured size of 2 x 1.5 x 4 at scale 1 is tested as 1 x 0.75
    // x 2. The measured size is used because the box itself may be at zero or partly grown.
    const Engine::Vector3 half = (t.LossyScale() * trColSize) / 2.0f;
    // Terrain is left out of the mask, so ground that reaches into the box does not block the car.
    return !Engine::Physics::CheckBox(t.Position() + t.Rotation() * trColCenter, half, t.Rotation(),
                                      SpaceCheckMask.value & ~bigDynamicLayer,
                                      Engine::QueryTriggerInteraction::Ignore);
}

bool Transformer::EnoughSpaceForRobot() const {
    const Engine::Transform* parent = GetTransform().Parent();
    if (currentForm == TransformerForm::Robot && !parent) return true;
    // In car form the parent is the car; with no parent there is no place to test, and the change
    // is allowed.
    if (!parent) return true;
    // The offset is taken off the car's position to get back to the robot's place beside it. The
    // ray starts 0.2 m up, to begin above the ground, and looks for anything in the 4 m overhead.
    const Engine::Vector3 from = parent->Position() - OffsetOnRobotAxes() + Vec3::Up * 0.2f;
    return !Engine::Physics::Raycast(from, Vec3::Up, 4.0f, SpaceCheckMask.value,
                                     Engine::QueryTriggerInteraction::Ignore);
}

Engine::Routine Transformer::CarRoutine() {
    transformating = true;
    if (isPlayer)
        if (CameraManager* rig = CameraManager::Instance())
            if (Game::Character::Modes::CameraMode* mode = rig->GetCurrentCameraMode())
                mode->SetCameraConfigMode("Default");
    co_await Engine::WaitForSeconds(timeToTPose);

    if (Engine::Animator* animator = mainAnimator.Get()) animator->SetEnabled(false);
    // Taken after the first wait, so that the box grows along with the morph and not with the pose
    // before it.
    transformationStartTime = Engine::Time::GetTime();
    if (Engine::BoxCollider* box = transformationCollider.Get()) {
        // FixedUpdate has been writing sizes during the first wait, measured from an older start
        // time, so the box goes back to zero before it is switched on.
        box->SetSize(Vec3::Zero);
        box->GetSceneObject().SetActive(true);
    }
    if (Engine::Rigidbody* body = rb.Get()) {
        body->SetVelocity(Vec3::Zero);
        // Kinematic from here on, so gravity and contacts do not move the robot during the morph
        // or while he rides as a child of the car.
        body->SetIsKinematic(true);
    }
    if (Engine::SceneObject* model = robotModel.Get()) model->SetActive(false);
    if (Engine::SceneObject* morph = transformationModel.Get()) morph->SetActive(true);
    if (Engine::Animator* morph = transformAnimator.Get()) {
        // The same parameter gets the opposite sign in RobotRoutine: with the default direction it
        // is -1 here and 1 on the way back.
        morph->SetFloat("SpeedMultipler", -animationDirection);
        morph->SetBool("Transformating", true);
    }
    co_await Engine::WaitForSeconds(timeToTransformation);

    if (Engine::Animator* morph = transformAnimator.Get()) morph->SetBool("Transformating", false);
    if (Engine::SceneObject* morph = transformationModel.Get()) morph->SetActive(false);
    currentForm = TransformerForm::Car;
    if (Engine::BoxCollider* box = transformationCollider.Get())
        box->GetSceneObject().SetActive(false);
    AnimationController* driver = mainController.Get();
    if (isPlayer && driver) driver->ExitAnimEnd();

    Engine::SceneObject* prefab = carTemplate.Get();
    Engine::SceneObject* taken = prefab
                                     ? PoolManager::Instance().GetFromPool(
                                           *prefab, GetTransform().Position() + OffsetOnRobotAxes(),
                                           GetTransform().Rotation())
                                     : nullptr;
    // Reached with no template as well as with a pool that gives nothing. The form, model,
    // animator and kinematic flag changed above are all put back, or the robot would stay hidden
    // and frozen.
    if (!taken) {
        // Without a car the robot stays a robot.
        currentForm = TransformerForm::Robot;
        if (Engine::SceneObject* model = robotModel.Get()) model->SetActive(true);
        if (Engine::Animator* animator = mainAnimator.Get()) animator->SetEnabled(true);
        if (Engine::Rigidbody* body = rb.Get()) body->SetIsKinematic(false);
        transformating = false;
        co_return;
    }
    car = taken;
    auto* vehicle = taken->GetComponent<Game::Vehicle::DrivableVehicle>();
    if (Game::Vehicle::VehicleStatus* status = vehicle ? vehicle->GetVehicleStatus() : nullptr)
        if (HitEntity* robot = owner.Get()) status->ShareHealthOf(*robot);
    if (auto* marker = taken->GetComponent<Game::Vehicle::CarTransformer>())
        marker->Robot = owner.Get();
    if (Engine::Rigidbody* carBody = vehicle ? vehicle->MainRigidbody() : nullptr)
        if (Engine::Rigidbody* body = rb.Get()) carBody->SetVelocity(body->Velocity());
    // From now on the robot moves with the car, and EnoughSpaceForRobot finds the car through this
    // parent.
    GetTransform().SetParent(&taken->GetTransform(), true);

    if (isPlayer && vehicle)
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
            interactions->InstantEnterVehicle(*vehicle, true);
    transformating = false;
    if (isPlayer && driver) driver->ExitAnimStart();
}

// Also works with no car: the player's exit and the unparenting still run, and the placing and the
// return to the pool are skipped. ResetToRobotForm relies on this, as it calls it in either form.
void Transformer::LeaveCar() {
    AnimationController* driver = mainController.Get();
    if (isPlayer) {
        if (driver) driver->ExitAnimStart();
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
            interactions->InstantExitVehicle(false);
    }
    // Detached before the car goes back, since a child would be switched off together with it.
    GetTransform().SetParent(nullptr, true);
    if (Engine::SceneObject* taken = car.Get()) {
        const Engine::Transform& c = taken->GetTransform();
        Engine::Vector3 forward = c.Forward();
        // With the height removed the robot stands upright even if the car is tilted.
        forward.y = 0.0f;
        // Beside the car, by the same offset the car was taken at.
        GetTransform().SetPosition(c.Position() - (c.Right() * carOffset.x + c.Up() * carOffset.y +
                                                   c.Forward() * carOffset.z));
        // A car pointing straight up or down has no level heading to look along; the robot then
        // keeps his rotation.
        if (Vec3::SqrMagnitude(forward) > 1e-6f)
            GetTransform().SetRotation(Engine::Quat::LookRotation(forward));
        ReleaseCar(*taken);
        if (!PoolManager::Instance().ReturnToPool(taken)) taken->SetActive(false);
    }
}

// The car comes as a Ref by value because the coroutine outlives the call that started it.
Engine::Routine Transformer::RobotRoutine(Engine::Ref<Engine::SceneObject> existingCar) {
    transformating = true;
    if (existingCar) {
        Init(TransformerForm::Robot);
        car = existingCar.Get();
    }
    if (Engine::Rigidbody* body = rb.Get()) body->SetIsKinematic(true);
    if (Engine::SceneObject* model = robotModel.Get()) model->SetActive(false);
    if (Engine::SceneObject* morph = transformationModel.Get()) morph->SetActive(true);
    if (Engine::Animator* morph = transformAnimator.Get()) {
        morph->SetFloat("SpeedMultipler", animationDirection);
        morph->SetBool("Transformating", true);
    }
    if (::DontGoThroughThings* guard = dontGoThroughThings.Get())
        guard->SetPrevPostion(GetTransform().Position());
    // Done before the wait, so the morph plays beside the car's last place with the car already
    // gone.
    LeaveCar();
    Log(DebugLog, "Начал проигрывать трансформацию");
    co_await Engine::WaitForSeconds(timeToTransformation);

    Log(DebugLog, "Закончил проигрывать трансформацию");
    if (Engine::Animator* morph = transformAnimator.Get()) morph->SetBool("Transformating", false);
    if (Engine::SceneObject* model = robotModel.Get()) model->SetActive(true);
    if (Engine::SceneObject* morph = transformationModel.Get()) morph->SetActive(false);
    if (Engine::Animator* animator = mainAnimator.Get()) animator->SetEnabled(true);
    currentForm = TransformerForm::Robot;
    // Physics takes over again once the robot model is back; until then the body hangs where
    // LeaveCar put it.
    if (Engine::Rigidbody* body = rb.Get()) body->SetIsKinematic(false);
    if (isPlayer)
        if (AnimationController* driver = mainController.Get()) driver->ExitAnimEnd();
    transformating = false;
}

void Transformer::ReleaseCar(Engine::SceneObject& taken) {
    if (auto* vehicle = taken.GetComponent<Game::Vehicle::DrivableVehicle>())
        if (Game::Vehicle::VehicleStatus* status = vehicle->GetVehicleStatus())
            status->GiveOwnHealth();
    if (auto* marker = taken.GetComponent<Game::Vehicle::CarTransformer>()) marker->Robot.Reset();
    car.Reset();
}

// Leaves position and parent alone. Its callers detach the robot first, so the body is not made
// dynamic while still a child of the car.
void Transformer::StandAsRobot() {
    if (Engine::BoxCollider* box = transformationCollider.Get())
        box->GetSceneObject().SetActive(false);
    if (Engine::SceneObject* morph = transformationModel.Get()) morph->SetActive(false);
    if (Engine::SceneObject* model = robotModel.Get()) model->SetActive(true);
    if (Engine::Animator* animator = mainAnimator.Get()) animator->SetEnabled(true);
    if (Engine::Rigidbody* body = rb.Get()) body->SetIsKinematic(false);
    currentForm = TransformerForm::Robot;
    transformating = false;
}

// Unlike LeaveCar, this neither moves the robot nor returns the car to the pool, as the car is
// already on its way out.
void Transformer::CarLost() {
    StopAllRoutines();
    if (Engine::SceneObject* lost = car.Get()) ReleaseCar(*lost);
    GetTransform().SetParent(nullptr, true);
    StandAsRobot();
}

void Transformer::ResetToRobotForm() {
    StopAllRoutines();
    LeaveCar();
    StandAsRobot();
    // LeaveCar has called ExitAnimStart for the player; the matching end comes after the model is
    // back, as at the end of RobotRoutine.
    if (isPlayer)
        if (AnimationController* driver = mainController.Get()) driver->ExitAnimEnd();
}

}  // namespace Game::Character
