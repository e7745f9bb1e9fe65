// The super kick: while something kickable is in the hero's kick trigger and he stands on the
// ground with stamina to spare, the kick button shows; pressing it plays the kick and half a
// second later knocks people down and flings them, launches cars and props, with a 3 s cooldown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/character/body/ForceMultipliers.h"

namespace Engine {
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace Engine

namespace Game::Character::CharacterController {
class AnimationController;
class Player;
}  // namespace Game::Character::CharacterController

namespace Game::Character::Superpowers {

class SuperKick : public Engine::Component {
public:
    static constexpr const char* SuperKickAxisName = "SuperKick";
    // [Units: metres] between the hero and the target.
    static constexpr float MaxKickDistance = 5.0f;
    // [Units: seconds] between two kicks.
    static constexpr float KickCooldown = 3.0f;
    // A kick is under way; vehicle entry waits for it.
    static bool isInKickState;

    Engine::Ref<Engine::SceneObject> SuperKickButton;
    // [Units: seconds] from the press to the hit.
    float TimeOffsetForAnimation = 0.5f;
    float kickDamage = 100.0f;
    // [Units: newtons, per kilogram when IgnoreMass]
    float HorizontalPushForce = 700.0f;
    float VerticalPushForce = 250.0f;
    // The push grows with the body's mass, so every body flies alike.
    bool IgnoreMass = true;
    int staminaForKick = 50;
    ForceMultipliers multipliers;
    // The layers the kick trigger takes targets from.
    Engine::LayerMask KickableLayers{-1};

    Engine::SceneObject* LastTarget() const { return lastTarget.Get(); }
    float CurrentMultipler() const { return currentMultipler; }
    float KickTimer() const { return kickTimer; }
    bool IsEnoughClose() const { return isEnoughClose; }

    bool KickConditions();
    void Kick();
    void Push(Engine::Rigidbody& r, float multiplier);
    void StartAnim();
    void EnableButton();
    void KickProcessing();
    void StaminaProcessing(bool spendStamina);
    void GroundCheck();
    void DistanceCheck();
    // The editor's reset: no target, no kick, the button hidden.
    void Reset();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    CharacterController::Player* Avatar();
    void Sound(int type);

    Engine::Ref<Engine::SceneObject> lastTarget;
    Engine::Vector3 hitPosition{0.0f};
    float distance = 0.0f;
    float currentMultipler = 0.0f;
    float kickTimer = 0.0f;
    bool isAbleToKick = false;
    bool isGrounded = false;
    bool isEnoughStamina = false;
    bool isEnoughClose = false;
    Engine::Ref<CharacterController::AnimationController> animationController;
    Engine::Ref<CharacterController::Player> player;
};

}  // namespace Game::Character::Superpowers
