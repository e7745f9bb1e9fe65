// The developers' cheat panel of debug builds: experience, health, stamina, money, gems, the
// marked quest's next task and a teleport to the player's own map mark.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class MiniMap;

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Character::Cheats {

class CheatManager : public Engine::Component {
public:
    // Shown only in debug builds.
    Engine::Ref<Engine::SceneObject> cheatPanel;
    int expForAdd = 1000000;
    int healthForAdd = 1000000;
    int moneyForAdd = 1000000;
    int GemsForAdd = 10000;
    Engine::Ref<CharacterController::Player> player;
    Engine::Ref<::MiniMap> miniMap;

    void AddExperience();
    void AddHealth();
    void ResetStamina();
    void AddMoney();
    void AddGems();
    void GetWeapon() { AddMoney(); }
    void CompleteTask();
    // Onto the ground under the player's own map mark.
    void Teleport();

    void Awake() override;
    void Start() override;
};

}  // namespace Game::Character::Cheats
