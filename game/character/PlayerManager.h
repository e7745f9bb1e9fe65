// Knows the player's current body; so far the default hero of the scene.
#pragma once

#include "engine/core/Component.h"
#include "game/character/Player.h"

namespace Game::Character::CharacterController {

class PlayerManager : public Engine::Component {
public:
    // The default hero and the current body's player component.
    Engine::Ref<CharacterController::Player> DefaulPlayer;
    Engine::Ref<CharacterController::Player> Player;

    // The stored instance; when none, the scene is searched for one and it is stored. Null when
    // the scene has none.
    static PlayerManager* Instance();

    // The scene's hero becomes the default and the current body.
    void SetDefualtPlayer();

    void Awake() override;

private:
    static Engine::Ref<PlayerManager> instance;
};

}  // namespace Game::Character::CharacterController
