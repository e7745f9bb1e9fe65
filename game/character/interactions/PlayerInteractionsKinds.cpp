// The entry, exit and death steps of each vehicle kind, and the hand-over of the hero's
// skeleton to the seat.
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/modes/CameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/bikes/SimpleWheelController.h"

namespace Game::Character {

namespace Vec3 = Engine::Vec3;
using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::VehicleType;

namespace {
// Gives null for an index past the end as well as for an empty slot, so a caller may ask for point
// 1 of a vehicle that lists only point 0. The result goes into CarToMove unchecked, and that can
// therefore be null.
Engine::Transform* EntryPoint(const DrivableVehicle& vehicle, size_t i) {
    const auto& points = vehicle.VehiclePoints.EnterFromPositions;
    return i < points.size() ? points[i].Get() : nullptr;
}

// The whole velocity counts, falling included. A vehicle without a rigidbody reads as standing
// still.
float BodySpeed(const DrivableVehicle& vehicle) {
    const Engine::Rigidbody* body = vehicle.MainRigidbody();
    return body ? Vec3::Magnitude(body->Velocity()) : 0.0f;
}

// Keeps only the heading: the hero stands upright again.
void KeepYaw(Engine::Transform& t) {
    // Pitch 20, yaw 90, roll 10 becomes 0, 90, 0.
    t.SetRotation(Engine::Quat::Euler(0.0f, Engine::Quat::EulerAngles(t.Rotation()).y, 0.0f));
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Kinds

void PlayerInteractionsManager::GetInOutCar(bool isIn) {
    // Getting in only prepares the approach: a target point, the hero's bones and the blend time.
    // Drive is not called here; that is the work of InteractionWithVehicle.
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    CharacterController::Player* player = Player();
    if (!vehicle || !player) return;
    if (isIn) {
        player->MoveToCar = true;
        player->CarToMove = EntryPoint(*vehicle, 0);
        FindCharacterSkeleton();
        // Seconds for which LateUpdate goes on blending the hero's bones into the seat's pose once
        // tweakStart is set.
        tweakTimeOut = 3.0f;
        return;
    }
    Game::Vehicle::VehicleController* ride = vehicle->controller.Get();
    // True for a car without a controller or with one that refuses the exit. It is passed as the
    // last argument of GetInOutVehicle, the one the deep-water exit and VehicleLost set to true.
    const bool crash = !ride || !ride->EnabledToExit();
    // The jump needs both the speed and a vehicle with an exit animation; a fast car without one
    // takes the ordinary exit below. This branch returns before StopVehicle, so the car is not
    // halted here.
    if (BodySpeed(*vehicle) >= DropFromSpeedCar && vehicle->HasExitAnimation()) {
        ResetCharacterHipsPlace();
        player->JumpOutFromVehicle(true, JumpOutFromCarAnimationLenght, true, true, false, false,
                                   vehicle);
        return;
    }
    if (ride) ride->StopVehicle(true);
    ResetCharacterHipsPlace();
    player->GetInOutVehicle(false, false, *vehicle, crash);
    // Comes after the exit call, so that a tilt taken over from the car is gone whatever that call
    // left in the rotation.
    KeepYaw(player->GetTransform());
}

// isRagdoll matters only on the way out: it rules out the jump at speed and is handed on to
// GetInOutVehicle.
void PlayerInteractionsManager::GetInOutMoto(bool isIn, bool isRagdoll) {
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    CharacterController::Player* player = Player();
    if (!vehicle || !player) return;
    Engine::Transform& t = vehicle->GetTransform();
    Engine::Rigidbody* body = vehicle->MainRigidbody();
    // An up dot of 0.2 is a lean of about 78 degrees. From there on the bike is first lifted by
    // one unit, so that turning it upright does not push its wheels into the ground.
    if (isIn) {
        // A bike on its side is stood up before the hero walks to it.
        if (Vec3::Dot(t.Up(), Vec3::Up) <= 0.2f) t.SetPosition(t.Position() + Vec3::Up);
        // Stood up on its wheels, as turned to look along its own forward: the roll goes, the
        // heading and the slope it stands on stay.
        const Engine::Vector3 angles = t.EulerAngles();
        // Angles of 10, 90, 70 become 10, 90, 0.
        t.SetRotation(Engine::Quat::Euler(angles.x, angles.y, 0.0f));
        // Wheels grown for a landing go back to their own size before the ride.
        for (Game::Vehicle::SimpleWheelController* wheel :
             vehicle->GetSceneObject()
                 .GetComponentsInChildren<Game::Vehicle::SimpleWheelController>())
            wheel->ResetWheelCollider();
        if (body) {
            // Holds the roll at the zero just set, so the bike cannot tip over while the hero
            // walks to it.
            body->SetConstraints(Engine::FreezeRotationZ);
            if (!body->IsKinematic()) body->SetVelocity(Vec3::Zero);
        }
        player->MoveToCar = true;
        // Point 0 is for a hero on the left and point 1 for one on the right. Update makes the
        // same choice for the slide, and the two must agree or he would walk to one side and be
        // drawn to the other.
        player->CarToMove = EntryPoint(
            *vehicle, vehicle->PointOnTheLeft(player->GetTransform().Position()) ? 0 : 1);
        FindCharacterSkeleton();
        tweakTimeOut = 3.0f;
        return;
    }
    const float speed = BodySpeed(*vehicle);
    if (speed >= DropFromSpeedMoto && !isRagdoll) {
        // Detached first with his world pose kept, so that the jump starts where he sat and he no
        // longer follows the bike.
        player->GetTransform().SetParent(nullptr, true);
        ResetCharacterHipsPlace();
        player->ResetRotation();
        // The third argument tells a fast drop from a slower one. The car's jump has no second
        // threshold and passes true.
        player->JumpOutFromVehicle(true, JumpOutFromMotoAnimationLenght,
                                   speed >= DropFromSpeedFastMoto, true, false, false, vehicle);
        // Lifts the roll lock set on entry, so the riderless bike can fall over.
        if (body) body->SetConstraints(Engine::RigidbodyConstraintsNone);
        return;
    }
    // Reached below the drop speed, or at any speed when isRagdoll is set.
    ResetCharacterHipsPlace();
    player->ResetRotation();
    vehicle->StopVehicle();
    player->GetInOutVehicle(false, false, *vehicle, isRagdoll);
}

// A bicycle is entered at point 0 whichever side the hero stands on. The roll is removed and
// locked as for the motorbike, but the body's velocity is left alone.
void PlayerInteractionsManager::GetInOutBike(bool isIn) {
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    CharacterController::Player* player = Player();
    if (!vehicle || !player) return;
    if (isIn) {
        Engine::Transform& t = vehicle->GetTransform();
        const Engine::Vector3 e = Engine::Quat::EulerAngles(t.Rotation());
        t.SetRotation(Engine::Quat::Euler(e.x, e.y, 0.0f));
        if (Engine::Rigidbody* body = vehicle->MainRigidbody())
            body->SetConstraints(Engine::FreezeRotationZ);
        player->MoveToCar = true;
        player->CarToMove = EntryPoint(*vehicle, 0);
        FindCharacterSkeleton();
        tweakTimeOut = 3.0f;
        return;
    }
    // The hips go back under the hero's skeleton before that skeleton is moved to his model; the
    // other way round they would stay behind on the bicycle.
    ResetCharacterHipsPlace();
    SwitchSkeletons(false, true);
    player->GetInOutVehicle(false, false, *vehicle, false);
}

// There is no walk and no seat to blend into: the model is hidden and the ride begins within the
// same call. GetIntoVehicle relies on this and returns straight after it.
void PlayerInteractionsManager::GetInOutTank(bool isIn) {
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    CharacterController::Player* player = Player();
    if (!vehicle || !player) return;
    if (isIn) {
        if (Engine::SceneObject* model = player->RootModel()) model->SetActive(false);
        InteractionWithVehicle();
        return;
    }
    ResetCharacterHipsPlace();
    // Shown again before the exit call, so that call works on an active model.
    if (Engine::SceneObject* model = player->RootModel()) model->SetActive(true);
    player->GetInOutVehicle(false, false, *vehicle, false);
}

// GetIntoVehicle has already turned down a helicopter standing in water before this runs.
void PlayerInteractionsManager::GetInOutHelicopter(bool isIn) {
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    CharacterController::Player* player = Player();
    if (!vehicle || !player) return;
    if (isIn) {
        player->MoveToCar = true;
        Engine::Transform& t = vehicle->GetTransform();
        const Engine::Vector3 e = Engine::Quat::EulerAngles(t.Rotation());
        t.SetRotation(Engine::Quat::Euler(e.x, e.y, 0.0f));
        player->CarToMove = EntryPoint(*vehicle, 0);
        FindCharacterSkeleton();
        // As long as the other seats take: left at its first 0, the hips moved one step of the
        // blend and the hero rode beside the cabin.
        tweakTimeOut = 3.0f;
        return;
    }
    ResetCharacterHipsPlace();
    // The height decides here, not the speed: on the ground he steps out, in the air he jumps. A
    // vehicle that is not a DrivableHelicopter counts as grounded.
    const auto* copter = dynamic_cast<const Game::Vehicle::DrivableHelicopter*>(vehicle);
    if (!copter || copter->IsGrounded())
        player->GetInOutVehicle(false, false, *vehicle, false);
    else
        player->JumpOutFromVehicle(true, JumpOutFromHelicopterAnimationLenght, false, false, true,
                                   true, vehicle);
}

// Shares the tank's steps both ways; only the exit also puts the camera mode back to its default
// settings.
void PlayerInteractionsManager::GetInOutMech(bool isIn) {
    GetInOutTank(isIn);
    if (isIn) return;
    if (CameraManager* rig = CameraManager::Instance())
        if (Game::Character::Modes::CameraMode* mode = rig->GetCurrentCameraMode())
            mode->SetCameraConfigMode("Default");
}

// InteractionWithVehicle passes the answer on when the former driver is put out. With no vehicle
// it is false.
bool PlayerInteractionsManager::IsReplaceOnRagdollAfterAnimation() const {
    const DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    return vehicle && vehicle->GetVehicleType() == VehicleType::Motorbike;
}

// DieInCar calls this after the exit, when the riding flags are already cleared, so nothing here
// may depend on inVehicle. Kinds without a case, such as the tank, need no further step.
void PlayerInteractionsManager::DeathTail(DrivableVehicle& vehicle) {
    CharacterController::Player* player = Player();
    if (!player) return;
    switch (vehicle.GetVehicleType()) {
        case VehicleType::Car:
            ResetCharacterHipsPlace();
            // Without an exit animation the length is 0. The first argument is false here and true
            // in the jumps of a living hero.
            player->JumpOutFromVehicle(
                false, vehicle.HasExitAnimation() ? JumpOutFromCarAnimationLenght : 0.0f, true,
                false, false, false, &vehicle);
            break;
        case VehicleType::Motorbike:
        case VehicleType::Copter:
            player->GetTransform().SetParent(nullptr, true);
            ResetCharacterHipsPlace();
            player->ReplaceOnRagdoll(false, false);
            break;
        case VehicleType::Bicycle:
            // GetInOutBike has normally done this already, and SwitchSkeletons then returns at
            // once. The deep-water exit has not, so the call is needed for that path.
            SwitchSkeletons(false, true);
            player->ReplaceOnRagdoll(false, false);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// The seat skeleton

void PlayerInteractionsManager::MoveCharacterToSitPosition(Engine::Transform& character,
                                                           Engine::Transform& sample, float tic) {
    // Keeps the world pose, so the change of parent shows no jump. From then on the hips ride
    // along with the seat.
    character.SetParent(sample.Parent(), true);
    if (tic >= 1.0f) {
        character.SetPosition(sample.Position());
        character.SetRotation(sample.Rotation());
        return;
    }
    // tic is the share of the remaining way covered per call, not the progress of the whole move:
    // at 0.2 there is 80 percent left after one call, 64 after two and 51 after three.
    character.SetPosition(Vec3::Lerp(character.Position(), sample.Position(), tic));
    character.SetRotation(Engine::Quat::Slerp(character.Rotation(), sample.Rotation(), tic));
}

void PlayerInteractionsManager::TweakingSkeleton(Engine::Transform& character,
                                                 Engine::Transform& sample, float tic) {
    // Turns the parent bone before its children, because their world rotations move with it. Only
    // rotations are copied, so the hero keeps his own bone lengths.
    character.SetRotation(tic >= 1.0f
                              ? sample.Rotation()
                              : Engine::Quat::Slerp(character.Rotation(), sample.Rotation(), tic));
    // Bones are paired by name among direct children. One without a partner is passed over
    // together with everything below it.
    for (int i = 0; i < character.ChildCount(); ++i) {
        Engine::Transform* child = character.GetChild(i);
        if (Engine::Transform* match = sample.Find(child->GetSceneObject().Name()))
            TweakingSkeleton(*child, *match, tic);
    }
    sitInVehicle = true;
    if (const DrivableVehicle* vehicle = LastDrivableVehicle.Get())
        sitInBike = vehicle->GetVehicleType() == VehicleType::Bicycle ||
                    vehicle->GetVehicleType() == VehicleType::Motorbike;
}

// IsPossibleGetOut refuses while tweakStart is set, so a forced exit has to call this first.
void PlayerInteractionsManager::StopTweakingSkeleton() {
    if (CharacterController::AnimationController* driver = animationController())
        driver->tweakStart = false;
}

// With on set, the skeleton is hung beside the one in the seat; otherwise it returns to the hero's
// model. FindCharacterSkeleton must have found it before, or nothing happens.
void PlayerInteractionsManager::SwitchSkeletons(bool on, bool isAnimatorRebind) {
    Engine::Transform* skeleton = skeletonOfCharacter.Get();
    CharacterController::Player* player = Player();
    if (!skeleton || !player) return;
    if (on) {
        if (Engine::Transform* seat = skeletonInVehicle.Get())
            skeleton->SetParent(seat->Parent(), true);
        // The bicycle's animator now drives the hero's bones.
        if (isAnimatorRebind)
            if (auto* bike = dynamic_cast<Game::Vehicle::DrivableBike*>(LastDrivableVehicle.Get()))
                if (auto* animator = bike->GetComponentInChildren<Engine::Animator>(true))
                    animator->Rebind();
        return;
    }
    Engine::Transform* root =
        player->RootModel() ? &player->RootModel()->GetTransform() : &player->GetTransform();
    // Already home: neither the animator nor the local pose is touched, which makes repeated calls
    // harmless.
    if (skeleton->Parent() == root) return;
    // The local pose is kept here, not the world one, so the skeleton leaves the place it had on
    // the vehicle.
    skeleton->SetParent(root, false);
    if (isAnimatorRebind) {
        if (Engine::Animator* animator = player->GetComponent<Engine::Animator>())
            animator->Rebind();
        skeleton->SetLocalPosition(Vec3::Zero);
        skeleton->SetLocalRotation(Engine::Quat::Identity);
    }
}

// The blend hangs the hips under the seat's parent. Every way out needs them back under the hero's
// own skeleton before he is moved, or they would stay with the vehicle. When they are already
// there, or were not found, the call does nothing.
void PlayerInteractionsManager::ResetCharacterHipsPlace() {
    Engine::Transform* hips = characterHips.Get();
    Engine::Transform* skeleton = skeletonOfCharacter.Get();
    if (hips && skeleton && hips->Parent() != skeleton) hips->SetParent(skeleton, true);
}

}  // namespace Game::Character
