#include "game/npc/BaseControllerNPC.h"

#include "game/npc/BaseNPC.h"

namespace Game::Enemy {

void BaseControllerNPC::Init(BaseNPC& controlledNPC) {
    isInited = true;
    controlledNpc = &controlledNPC;
}

void BaseControllerNPC::DeInit() {
    controlledNpc.Reset();
    isInited = false;
}

}  // namespace Game::Enemy
