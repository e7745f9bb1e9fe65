// The shared part of the two state behaviours of a fighting NPC's animator: finding the weapon
// controller of the NPC whose animator plays the state, and forgetting it when the controller
// goes back to the pool.
#pragma once

#include <memory>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
}

namespace Game::Enemy {

class SmartHumanoidWeaponController;

class NPCWeaponStateBehaviour : public Engine::StateMachineBehaviour {
protected:
    // Null while the NPC is not under its combat controller or has no weapon controller.
    SmartHumanoidWeaponController* WeaponController() const;
    // Looks it up when not known.
    SmartHumanoidWeaponController* FindWeaponController(const Engine::Animator& animator);

private:
    // Shared with the pool's callback, which may run after this behaviour is gone.
    struct Link {
        Engine::Ref<SmartHumanoidWeaponController> controller;
    };
    std::shared_ptr<Link> link = std::make_shared<Link>();
};

}  // namespace Game::Enemy
