/*
 * Steers a quiet NPC through two outputs, a body rotation and one animator flag, and leaves the
 * displacement to the animation. Init subscribes to the NPC's hit event, Update works both outputs
 * out afresh from the move point, and DeInit unsubscribes. A hit asks the NPC for its combat
 * controller and names the one who struck as that controller's personal target. Update does
 * nothing before Init or without an NPC.
 */
#include "game/npc/SimpleHumanoidController.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/flow/GameManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/DummyNPCSensor.h"
#include "game/npc/SmartHumanoidController.h"

namespace Game::Enemy {

using Engine::Vector3;
using Game::Character::CharacterController::HitEntity;

namespace {
using HitCallback = Engine::Callback<HitEntity*>;
}

void SimpleHumanoidController::Init(BaseNPC& controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    walkHash = Engine::Animator::StringToHash("Walk");
    // The NPC's own position as the first goal gives distance 0, so it stands still until
    // SetMovePoint names another.
    MovePoint = controlledNPC.GetTransform().Position();
    isMoving = false;
    if (BaseStatusNPC* status = controlledNPC.StatusNpc.Get())
        status->OnHitEvent.Add(HitCallback::Of(this, &SimpleHumanoidController::BecomeSmartOnHit));
}

void SimpleHumanoidController::DeInit() {
    // The NPC is still needed to unsubscribe and to stop the walk, so this comes before the base
    // class's DeInit.
    if (BaseNPC* npc = CurrentControlledNpc()) {
        if (BaseStatusNPC* status = npc->StatusNpc.Get())
            status->OnHitEvent.Remove(
                HitCallback::Of(this, &SimpleHumanoidController::BecomeSmartOnHit));
        // Stopped, unless the NPC is already put away (in the pool or behind its ragdoll).
        if (Engine::Animator* animator = npc->NPCAnimator.Get();
            animator && animator->IsActiveAndEnabled())
            animator->SetBool(walkHash, false);
    }
    isMoving = false;
    BaseControllerNPC::DeInit();
}

bool SimpleHumanoidController::SensorAllowsMoving() const {
    const DummyNPCSensor* sensor = ObstacleSensor.Get();
    return !sensor || sensor->CanMove();
}

void SimpleHumanoidController::Update() {
    BaseNPC* npc = CurrentControlledNpc();
    if (!IsInited() || !npc) return;
    Engine::Transform& t = npc->GetTransform();
    const Vector3 at = t.Position();
    const Vector3 flat{MovePoint.x - at.x, 0.0f, MovePoint.z - at.z};
    const float distance = Engine::Vec3::Distance(at, MovePoint);
    // The distance includes height, while the turn below uses only the level offset.
    isMoving = distance > StoppingDistance && SensorAllowsMoving();
    // A point under the NPC's own feet has no direction to turn to.
    if (Engine::Vec3::Magnitude(flat) > StandStillDistance) {
        const Vector3 dir = Engine::Vec3::Normalize(flat);
        const Vector3 forward = t.Forward();
        // d runs from 0 (facing the point) to 1 (facing away). Dividing the step by it keeps the
        // turning rate fairly even: with RotateSpeed 1 and a 0.02 s frame, 90 degrees off gives d
        // = 0.5, k = 0.04, and 180 degrees off gives d = 1, k = 0.02; both turn 3.6 degrees.
        const float d = 0.5f - 0.5f * Engine::Vec3::Dot(dir, forward);
        if (d > 0.0f) {
            const float k = std::min(1.0f, RotateSpeed * Engine::Time::DeltaTime() / d);
            // Facing exactly away, the interpolation has no plane of its own: it turns about up.
            Vector3 turned = Engine::Vec3::Dot(dir, forward) < -0.9999f
                                 ? Engine::Quat::AngleAxis(180.0f * k, Engine::Vec3::Up) * forward
                                 : Engine::Vec3::Slerp(forward, dir, k);
            turned.y = 0.0f;
            if (Engine::Vec3::Magnitude(turned) >= 1e-4f) {
                const Engine::Quaternion q =
                    Engine::Quat::LookRotation(Engine::Vec3::Normalize(turned));
                if (Engine::Rigidbody* body = npc->NPCRigidbody.Get()) body->SetRotation(q);
                t.SetRotation(q);
            }
        }
    }
    if (Engine::Animator* animator = npc->NPCAnimator.Get()) animator->SetBool(walkHash, isMoving);
}

void SimpleHumanoidController::BecomeSmartOnHit(HitEntity* disturber) {
    BaseNPC* npc = CurrentControlledNpc();
    if (!npc) return;
    if (DebugLog_SimpleHumanoidController && Game::Managers::GameManager::ShowDebugs)
        Engine::Debug::Log(
            npc->GetSceneObject().Name() + " hit by " +
            (disturber ? disturber->GetSceneObject().Name() : std::string("nobody")));
    // The cast gives null if the NPC did not end up with a combat controller, and then the hit has
    // no further effect here.
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(
            npc->ChangeController(BaseNPC::NPCControllerType::Smart))) {
        smart->InitBackToDummyLogic();
        smart->AddPersonalTarget(disturber);
    }
}

}  // namespace Game::Enemy
