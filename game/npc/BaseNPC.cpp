#include "game/npc/BaseNPC.h"

#include <string>

#include "engine/core/Debug.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/factions/FactionsManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "game/npc/BaseStatusNPC.h"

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
    if (FactionsManager::Instance().GetRelations(disturber->Faction, status->Faction) ==
        Relations::Friendly)
        return;
    ChangeController(NPCControllerType::Smart);
}

void BaseNPC::Init() {
    ChangeController(QuietControllerType);
}

void BaseNPC::DeInit() {
    DeInitCurrentController();
}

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
    currentControllerType = newControllerType;
    return &controller;
}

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
    if (!controller)
        throw Game::GameException("Controller for NPC '" + GetSceneObject().Name() +
                                  "' could not be taken from the pool");
    controller->GetTransform().SetParent(&t);
    currentNpcController = controller;
    controller->Init(*this);
    return *controller;
}

}  // namespace Game::Enemy
