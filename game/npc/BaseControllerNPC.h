// The base of the NPC behaviours: a pooled controller the NPC swaps at run time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
}

namespace Game::Enemy {

class BaseNPC;

class BaseControllerNPC : public Engine::Component {
public:
    // Optional: the NPC's animator plays this animator's controller while this controller runs.
    Engine::Ref<Engine::Animator> AnimatorWithController;

    bool IsInited() const { return isInited; }
    BaseNPC* CurrentControlledNpc() const { return controlledNpc.Get(); }

    // Concrete controllers call these first in their own Init and last in their own DeInit.
    virtual void Init(BaseNPC& controlledNPC);
    virtual void DeInit();
    // The NPC's animator moved its root: true when this controller moved the body itself.
    virtual bool OnNpcAnimatorMove() { return false; }
    // The NPC's animator's look-at and limb pass.
    virtual void OnNpcAnimatorIK(int /*layerIndex*/) {}

private:
    bool isInited = false;
    Engine::Ref<BaseNPC> controlledNpc;
};

}  // namespace Game::Enemy
