/*
 * Runs the body side of an NPC and hands its behaviour to one pooled controller at a time. Init
 * puts the quiet controller in place, an alarm swaps in the combat one, and DeInit gives the
 * current one back. Each swap goes through ChangeController, which lets go of the old controller
 * before it takes the new one from the pool. Animator callbacks are offered to the current
 * controller first, and a slow periodic check sends the NPC itself back to the pool once it has
 * left the active sectors.
 */
#include "game/npc/BaseNPC.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/sensors/CharacterWaterSensor.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/SmartHumanoidController.h"

namespace Game::Enemy {

using Game::Character::CharacterController::FactionsManager;
using Game::Character::CharacterController::Relations;

std::string_view BaseNPC::TypeName(NPCControllerType type) {
    switch (type) {
        case NPCControllerType::None:
            return "None";
        case NPCControllerType::Simple:
            return "Simple";
        case NPCControllerType::Smart:
            return "Smart";
        case NPCControllerType::Pedestrian:
            return "Pedestrian";
    }
    return "";
}

void BaseNPC::OnAlarm(Game::Character::CharacterController::HitEntity* disturber) {
    BaseStatusNPC* status = StatusNpc.Get();
    if (!disturber || !status) return;
    // Tested before the controller is touched, so a friendly disturber does not pull the NPC out
    // of its quiet behaviour.
    if (FactionsManager::Instance().GetRelations(disturber->Faction, status->Faction) ==
        Relations::Friendly)
        return;
    // If the combat controller is already active, the same one comes back and just gains another
    // target. Without a usable combat link the result is null, the cast fails and the alarm ends
    // here.
    if (auto* smart =
            dynamic_cast<SmartHumanoidController*>(ChangeController(NPCControllerType::Smart))) {
        smart->AddPersonalTarget(disturber);
        smart->InitBackToDummyLogic();
    }
}

void BaseNPC::Awake() {
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 1.0f);
    if (!WaterSensor) WaterSensor = GetComponentInChildren<Game::Character::CharacterWaterSensor>();
}

// Runs on each taking from the pool. DeInit has set the type back to None along with releasing the
// controller, so the quiet type counts as a change and a new controller is fetched.
void BaseNPC::Init() {
    ChangeController(QuietControllerType);
    toCheckSectorTimer = ToCheckSectorTime;
}

void BaseNPC::FixedUpdate() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void BaseNPC::SlowUpdate() {
    // The pass that uses up the timer still returns, so the sector check starts one pass later:
    // with 1.0 left and a step of 1.0, this pass reaches 0 and the next one checks.
    if (toCheckSectorTimer > 0.0f) {
        toCheckSectorTimer -= slowUpdateProc->DeltaTime();
        return;
    }
    const SectorManager* sectors = nullptr;
    try {
        sectors = &SectorManager::Instance();
    } catch (const Game::GameException&) {
        // A scene without sectors keeps its NPCs.
        return;
    }
    if (!sectors->IsInActiveSector(GetTransform().Position()))
        PoolManager::Instance().ReturnToPool(this);
}

void BaseNPC::OnAnimatorMove() {
    if (BaseControllerNPC* controller = currentNpcController.Get();
        controller && controller->OnNpcAnimatorMove())
        return;
    Engine::Animator* animator = NPCAnimator.Get();
    if (!animator || !animator->ApplyRootMotion) return;
    // The walk of the animation, through the body so it keeps to the ground and meets walls.
    Engine::Transform& t = GetTransform();
    const float dt = Engine::Time::DeltaTime();
    Engine::Rigidbody* body = NPCRigidbody.Get();
    // Without a body the transform is moved directly. A zero time step goes the same way, because
    // the velocity below is found by dividing by it.
    if (!body || dt <= 0.0f) {
        t.SetPositionAndRotation(t.Position() + animator->DeltaPosition(),
                                 t.Rotation() * animator->DeltaRotation());
        return;
    }
    // Turns the animation's step into the speed that covers it in this frame: 0.03 m in 0.02 s is
    // 1.5 m/s. The body keeps its own vertical speed, so falling is not cancelled by the walk.
    const Engine::Vector3 step = animator->DeltaPosition() / dt;
    body->SetVelocity({step.x, body->Velocity().y, step.z});
    body->SetRotation(t.Rotation() * animator->DeltaRotation());
}

void BaseNPC::OnAnimatorIK(int layerIndex) {
    if (BaseControllerNPC* controller = currentNpcController.Get())
        controller->OnNpcAnimatorIK(layerIndex);
}

void BaseNPC::DeInit() {
    DeInitCurrentController();
}

void BaseNPC::ChangeController(NPCControllerType newControllerType,
                               BaseControllerNPC*& controller) {
    controller = ChangeController(newControllerType);
}

// The old controller is released before the link is looked up, so a type with no usable link
// leaves the NPC without a controller and the caller gets null. The first link of the type ends
// the search even when its template is empty.
BaseControllerNPC* BaseNPC::ChangeController(NPCControllerType newControllerType) {
    if (newControllerType == currentControllerType) return currentNpcController.Get();
    DeInitCurrentController();
    BaseControllerNPC* controllerTemplate = nullptr;
    for (const NPCControllerLink& link : Controllers) {
        if (link.ControllerType != newControllerType) continue;
        controllerTemplate = link.Controller.Get();
        break;
    }
    if (!controllerTemplate) {
        // Logged, not thrown: the alarm or hit that asked goes on for the others.
        Engine::Debug::LogError("Controller type '" + std::string(TypeName(newControllerType)) +
                                "' for NPC '" + GetSceneObject().Name() + "' not assigned!");
        return nullptr;
    }
    BaseControllerNPC& controller = InitController(*controllerTemplate);
    // Recorded last, after the new controller's Init has run. If the pool gives nothing,
    // InitController throws and this line is not reached.
    currentControllerType = newControllerType;
    return &controller;
}

// DeInit comes before the return to the pool, so the controller can still reach its NPC while it
// lets go. With no controller there is nothing to do, which makes a second call harmless.
void BaseNPC::DeInitCurrentController() {
    BaseControllerNPC* controller = currentNpcController.Get();
    if (!controller) return;
    controller->DeInit();
    PoolManager::Instance().ReturnToPool(controller);
    currentNpcController.Reset();
    currentControllerType = NPCControllerType::None;
}

BaseControllerNPC& BaseNPC::InitController(BaseControllerNPC& controllerTemplate) {
    Engine::Transform& t = GetTransform();
    BaseControllerNPC* controller =
        PoolManager::Instance().GetFromPool(controllerTemplate, t.Position(), t.Rotation());
    // The method returns a reference, so an empty result from the pool cannot be passed on as null
    // and is thrown instead.
    if (!controller)
        throw Game::GameException("Controller for NPC '" + GetSceneObject().Name() +
                                  "' could not be taken from the pool");
    // Parented to the NPC so that it travels with the body. The link is stored before Init, so
    // code called from there already finds this controller through CurrentController.
    controller->GetTransform().SetParent(&t);
    currentNpcController = controller;
    controller->Init(*this);
    return *controller;
}

void BaseNPC::TryTalk(TalkingObject::PhraseType type) {
    if (TalkingObject* voice = NPCPhrases.Get()) voice->TalkPhraseOfType(type);
}

}  // namespace Game::Enemy
