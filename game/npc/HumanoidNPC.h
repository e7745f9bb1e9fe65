// A humanoid city NPC: the NPC body with the area smash of a robot, which the smash animation
// calls by name.
#pragma once

#include <string_view>

#include "game/npc/BaseNPC.h"

namespace Game::Enemy {

class HumanoidNPC : public BaseNPC {
public:
    static constexpr std::string_view SmashName = "Smash";

    // Under the combat controller, its body driver sets off the smash, sparing the NPC itself;
    // otherwise nothing.
    void Smash();

    bool CallOperation(std::string_view name, const Engine::OperationArg& arg) override;
};

}  // namespace Game::Enemy
