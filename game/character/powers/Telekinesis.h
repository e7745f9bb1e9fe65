// The hero's telekinesis: the crosshair picks a movable prop or a person, the button lifts it and
// holds it floating ahead of the hero along the aim while stamina drains each frame; the button
// again, too little stamina, a car, a sprint or leaving the body lets it go, and a target let go
// near the hold point is thrown along the aim. Its reach and limits follow the Telekinesis stat.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Texture.h"

namespace Engine {
class Animator;
class Camera;
class Collider;
class Image;
class ParticleEmitter;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Game::Character::CharacterController {
class AnimationController;
class Player;
}  // namespace Game::Character::CharacterController

namespace QuelmGame::Character {

class Telekinesis : public Engine::Component {
public:
    enum class GetTargetMethod : int { RayCast = 0, SphereCast = 1 };

    static constexpr const char* TelekinesisAxisName = "Telekinesis";
    // The layers of movable props and of people, as the project's layer table numbers them.
    static constexpr int SmallMovableLayer = 12;
    static constexpr int BigMovableLayer = 13;
    static constexpr int CharacterLayer = 15;
    // [Units: seconds] between two messages of one kind.
    static constexpr float MessageInterval = 3.0f;
    // [Units: metres] of the alarm around a grabbed person.
    static constexpr float GrabAlarmRange = 10.0f;
    static constexpr const char* NotEnoughText = "power";
    static constexpr const char* TablesError =
        "Set power of Hero's Telekinesis for each skill level";

    Engine::Ref<Engine::SceneObject> TelekinesisButton;
    Engine::SpritePtr TelekinesisOn;
    Engine::SpritePtr TelekinesisOff;
    // [Units: stamina per frame] while holding.
    float staminaForTelekinesis = 0.5f;
    // [Units: metres] reach of the search; set from the stat.
    float maxDistance = 30.0f;
    GetTargetMethod Method = GetTargetMethod::RayCast;
    // [Units: metres]
    float SphereCastRadius = 1.0f;
    float SphereCastOffset = 5.0f;
    Engine::LayerMask ShootingLayerMask;
    Engine::Ref<Engine::Transform> GrabPoint;
    // [Units: metres per second] of the throw; set from the stat.
    float PushForce = 500.0f;
    // [Units: metres] of the hold point ahead along the aim.
    float offsetMult = 3.0f;
    // Per upgrade level 0..5: [Units: kilograms] the heaviest liftable body and [Units: newton
    // seconds] the largest stay impulse of a loose-able prop.
    std::vector<int> MassCanAttract;
    std::vector<int> StayImpulseCanAttract;
    Engine::Ref<Engine::ParticleEmitter> HeroParticle;
    Engine::Ref<Engine::ParticleEmitter> TargetParticle;
    // [Units: particle size per metre of the target's extents]
    float TargetParticleSize = 0.5f;
    int heroPowerMass = 0;
    int heroPowerImpulse = 0;

    Engine::SceneObject* Target() const { return target.Get(); }
    Engine::Rigidbody* TargetRigidbody() const { return targetRigidbody.Get(); }
    float DistanceToTarget() const { return distanceToTarget; }
    bool IsEnoughStamina() const { return isEnoughStamina; }

    // Reach, throw and limits from the Telekinesis upgrade level.
    void UpdateStat();
    bool StartTelekinesis();
    void BreakTelekinesis();
    bool CheckTarget();
    bool Grab();
    bool GrabDynamic(const Engine::RaycastHit& hit);
    bool GrabCharacter(const Engine::RaycastHit& hit);
    void Push();
    void AnimationSpriteVFXSetActive(bool active);
    void NotEnough();
    void NoTarget();
    void EnableButton();
    void CheckButtonClick();
    void TelekinesisProcessing();
    void StaminaProcessing();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Game::Character::CharacterController::Player* Avatar();
    // The ray from the camera through the crosshair.
    bool AimRay(Engine::Vector3& origin, Engine::Vector3& direction) const;
    bool Cast(Engine::RaycastHit& hit);
    // The avatar can use the power now (ignoring the sprint).
    bool AvatarReady();

    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<Engine::Rigidbody> targetRigidbody;
    Engine::Ref<Engine::Collider> targetCollider;
    float distanceToTarget = 0.0f;
    bool isEnoughStamina = false;
    bool targetUseGravity = true;
    Engine::Ref<Game::Character::CharacterController::AnimationController> animationController;
    Engine::Ref<Game::Character::CharacterController::Player> player;
    Engine::Ref<Engine::Camera> viewCamera;
    Engine::Ref<Engine::Image> telekinesisImage;
    float lastMessageNotEnough = -1e9f;
    float lastMessageNoTarget = -1e9f;
    // Kept between casts, so a cast allocates nothing once it is large enough.
    std::vector<Engine::RaycastHit> castHits;
    // How many hits of his own a cast passes by, nearest first, before it asks of every hit.
    static constexpr size_t MaxPassedHits = 4;
};

}  // namespace QuelmGame::Character
