// The large trigger round a combat NPC through which it notices people and vehicles: what comes
// in is offered to its controller as a target, what leaves is taken off its lists (the hero is
// never forgotten that way).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Enemy {

class SmartHumanoidController;

class NPCSensor : public Engine::Component {
public:
    bool DebugLog = false;
    Engine::Ref<SmartHumanoidController> SmartNpcController;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    SmartHumanoidController* Controller() const;
};

}  // namespace Game::Enemy
