// The per-model links of an NPC: its temper and how long it sprints in a fight.
#pragma once

#include "engine/core/Component.h"
#include "game/npc/ActionType.h"

namespace Game::Enemy {

class SpecificNPCLinks : public Engine::Component {
public:
    ActionType SmartActionType = ActionType::Coward;
    // [Units: seconds]
    float SmartSprintTime = 2.0f;
};

}  // namespace Game::Enemy
