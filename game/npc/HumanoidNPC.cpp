/*
 * Forwards a smash, called directly or by name, to the body driver of the current controller.
 */
#include "game/npc/HumanoidNPC.h"

#include "game/npc/BaseStatusNPC.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/npc/SmartHumanoidController.h"

namespace Game::Enemy {

void HumanoidNPC::Smash() {
    // Under another kind of controller the cast gives null and the smash is dropped, yet
    // CallOperation still reports the name as handled.
    auto* smart = dynamic_cast<SmartHumanoidController*>(CurrentController());
    if (!smart) return;
    SmartHumanoidAnimationController* driver = smart->AnimationController.Get();
    if (!driver) return;
    driver->Smash(StatusNpc.Get(), {&GetSceneObject()});
}

bool HumanoidNPC::CallOperation(std::string_view name, const Engine::OperationArg& arg) {
    if (name == SmashName) {
        Smash();
        return true;
    }
    return BaseNPC::CallOperation(name, arg);
}

}  // namespace Game::Enemy
