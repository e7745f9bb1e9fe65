// Knows the player's current body; so far the default hero of the scene and the line of sight
// from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "game/character/Player.h"

namespace Game::Character::CharacterController {

class PlayerManager : public Engine::Component {
public:
    // The default hero and the current body's player component.
    Engine::Ref<CharacterController::Player> DefaulPlayer;
    Engine::Ref<CharacterController::Player> Player;
    // The ragdoll the hero's bodies share when they have none of their own.
    Engine::Ref<Engine::SceneObject> PlayerRagdoll;
    // Layers that block the player's line of sight.
    Engine::LayerMask PlayerSignlineMask;
    // [Units: metres] how far the player sees by default.
    float PlayerSignlineRadius = 50.0f;

    // The stored instance; when none, the scene is searched for one and it is stored. Null when
    // the scene has none.
    static PlayerManager* Instance();

    // The scene's hero becomes the default and the current body.
    void SetDefualtPlayer();

    // Whether nothing on the sight layers lies between the player's and the target's aim
    // points, looking at most maxDistance far. False without a player body.
    bool OnPlayerSignline(const HitEntity* target) const;
    bool OnPlayerSignline(const HitEntity* target, float maxDistance) const;

    void Awake() override;

private:
    static Engine::Ref<PlayerManager> instance;
};

}  // namespace Game::Character::CharacterController
