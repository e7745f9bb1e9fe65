// Knows the player's current body: the scene's default hero or a body made from another
// template, which it switches to and back from, the ragdoll that body shares, which entity stands
// for the player right now, and the line of sight from the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "game/character/player/Player.h"

namespace Game::Character::Modes {
class CameraMode;
}

namespace Game::Character::CharacterController {

class AnimationController;
class PlayerSetuperHelper;

class PlayerManager : public Engine::Component {
public:
    // The default hero and its parts.
    Engine::Ref<CharacterController::Player> DefaulPlayer;
    Engine::Ref<Game::Weapons::WeaponController> DefaultWeaponController;
    Engine::Ref<CharacterController::AnimationController> DefaulAnimationController;
    // Layers that block the player's line of sight.
    Engine::LayerMask PlayerSignlineMask;
    // [Units: metres] how far the player sees by default.
    float PlayerSignlineRadius = 50.0f;
    // The current body's parts.
    Engine::Ref<CharacterController::Player> Player;
    Engine::Ref<Game::Weapons::WeaponController> WeaponController;
    Engine::Ref<CharacterController::AnimationController> AnimationController;

    // The stored instance; when none, the scene is searched for one and it is stored. Null when
    // the scene has none.
    static PlayerManager* Instance();

    // The ragdoll the current body hands over to; made from the body's ragdoll template when
    // there is none yet. Null without either.
    Engine::SceneObject* PlayerRagdoll();
    // A ragdoll made elsewhere becomes the current one (and the default's, when none is kept).
    void SetPlayerRagdoll(Engine::SceneObject* ragdoll);
    // The entity that stands for the player: the driver proxy in a vehicle, the ragdoll's status
    // while lying, else the current body.
    HitEntity* PlayerAsTarget() const;
    bool PlayerIsDefault() const { return Player.Get() == DefaulPlayer.Get(); }
    bool IsOriginalPlayer() const {
        return currPlayerInstance.Get() == defaultPlayerInstance.Get();
    }
    // The current gun reloads.
    bool WeaponIsRecharging() const;
    // The current body plays a vehicle's entry or exit.
    bool IsGettingInOrOut() const;
    Engine::SceneObject* CurrentPlayerInstance() const { return currPlayerInstance.Get(); }
    Engine::SceneObject* DefaultPlayerInstance() const { return defaultPlayerInstance.Get(); }

    // Whether nothing on the sight layers lies between the player and the target: to its
    // position, or between the two aim points looking at most maxDistance far. False without a
    // player body.
    bool OnPlayerSignline(const Engine::Transform* target) const;
    bool OnPlayerSignline(const HitEntity* target) const;
    bool OnPlayerSignline(const HitEntity* target, float maxDistance) const;

    // The scene's hero becomes the default and the current body, with its ragdoll, set up.
    void SetDefualtPlayer();
    PlayerSetuperHelper* GetDefaultHelper();
    // A new body from the template takes the current one's place and facing; the default hero
    // waits out of sight, a switched body is destroyed.
    void SwitchPlayer(Engine::SceneObject& newPlayerPrefab);
    // Back to the default hero, where the switched body stood.
    void ResetPlayer();

    void Awake() override;
    void OnDestroy() override;

private:
    // The steps both ways share: the robot-car back to a robot, out of any vehicle, the ragdoll
    // ends.
    void LeaveCurrentBody();
    // The default hero's kick, when it has an active one, starts over.
    void ResetDefaultSuperKick() const;
    // Before a body is destroyed: the weapon manager's flash and shot effects back home.
    static void TakeBackShotEffects();
    void TakeParts(PlayerSetuperHelper& helper);

    static Engine::Ref<PlayerManager> instance;
    Engine::Ref<Engine::SceneObject> defaultPlayerInstance;
    Engine::Ref<PlayerSetuperHelper> defaultHelper;
    Engine::Ref<Engine::SceneObject> defaultRagdollInstance;
    Engine::Ref<Game::Character::Modes::CameraMode> defaulCameraMode;
    Engine::Ref<Engine::SceneObject> currPlayerInstance;
    Engine::Ref<Engine::SceneObject> playerRagdollInstance;
};

}  // namespace Game::Character::CharacterController
