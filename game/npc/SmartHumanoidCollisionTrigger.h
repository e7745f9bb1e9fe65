// A small trigger beside a combat NPC: whatever stays in it blocks the NPC's way ahead or on one
// side, so it steps aside while it chases or flees.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Enemy {

class SmartHumanoidController;

class SmartHumanoidCollisionTrigger : public Engine::Component {
public:
    enum class HumanoidSensorType : int { Front = 0, Right = 1, Left = 2 };

    HumanoidSensorType SensorType = HumanoidSensorType::Front;
    Engine::Ref<SmartHumanoidController> HumanoidController;

    void OnTriggerStay(Engine::Collider& other) override;
};

}  // namespace Game::Enemy
