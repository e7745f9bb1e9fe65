// The base of the NPC behaviours: a pooled controller the NPC swaps at run time.
#pragma once

#include "engine/core/Component.h"

namespace Game::Enemy {

class BaseNPC;

class BaseControllerNPC : public Engine::Component {
public:
    bool IsInited() const { return isInited; }
    BaseNPC* CurrentControlledNpc() const { return controlledNpc.Get(); }

    // Concrete controllers call these first in their own Init and last in their own DeInit.
    virtual void Init(BaseNPC& controlledNPC);
    virtual void DeInit();

private:
    bool isInited = false;
    Engine::Ref<BaseNPC> controlledNpc;
};

}  // namespace Game::Enemy
