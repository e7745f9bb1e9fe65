// The humanoid damageable body, player and NPC alike: it hands itself over to a ragdoll and is
// handed back by the wake-up driver, takes damage and is knocked down by collisions and by being
// flung too fast, drowns, swims at the surface, steps and splashes, keeps the attack state the
// movement driver reads, and drops pick-ups when it dies. It is a pooled component.
#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/movement/AttackState.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponTypes.h"
#include "game/core/pool/IInitable.h"
#include "game/core/util/SlowUpdateProc.h"
#include "game/npc/RagdollDrowning.h"

namespace Engine {
class Rigidbody;
}

namespace Game::Character::CharacterController {

class Human : public HitEntity, public IInitable {
public:
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    static constexpr float OnCollisionDamageCounter = 1.0f;
    static constexpr float VelocityReduction = 5.0f;
    // [Units: damage] the most a hit puts into the ragdoll's start velocity.
    static constexpr float VelocityTreshold = 35.0f;
    // [Units: metres] the NPCs within learn who attacked.
    static constexpr float AlarmShoutRange = 20.0f;
    // [Units: metres per second] flung faster, the body falls.
    static constexpr float MinVelocityToFall = 22.0f;
    // [Units: seconds] after being enabled before the fling check runs.
    static constexpr float CheckSpeedTime = 2.0f;
    static constexpr float lowInputMultiplier = 4.0f;
    // [Units: health] of the player at or below which a body drops a health pack.
    static constexpr float MinPlayerHealthToHealthPack = 50.0f;
    // The layers "Character" and "BigDynamic", -1 until the first human wakes.
    static int chatacterLayerNumber;
    static int bigDynamicLayerNumber;

    // Not the local player's body.
    bool Remote = false;
    Engine::Ref<Engine::AudioSource> AudioSource;
    // Cycled while walking.
    std::vector<Engine::AudioClipPtr> footsteps;
    // Kept by the player.
    bool IsSwiming = false;
    bool IsDrowning = false;
    std::vector<Engine::AudioClipPtr> SwimSplashes;
    // [Units: metres] the body's height against the water surface while swimming.
    float SwimOffset = -1.6f;
    // [Units: per second] how fast the body follows the swim height.
    float SwimLerpMult = 5.0f;
    // [Units: health per second]
    float DamagePerDrow = 10.0f;
    Engine::Ref<Engine::ParticleEmitter> WaterEffect;
    Engine::Ref<Engine::SceneObject> Ragdoll;
    // The template of the wake-up driver; a human without one takes no collision damage.
    Engine::Ref<Engine::SceneObject> RagdollWakeUper;
    // [Units: seconds] a ragdoll that will not get up stays; 0 = for good.
    float DestroyTime = 0.0f;
    // The layer given to the ragdoll's parts.
    int LayerNumber = 12;
    Engine::Ref<Engine::SceneObject> PickupPrefab;
    // The robot-car form.
    bool IsTransformer = false;
    // [Units: metres per second of impact] the smallest collision that hurts and knocks down.
    float OnCollisionKnockingTreshold = 10.0f;
    // [Units: seconds of game time] when a ragdoll that will not get up is cleared; 0 = not set.
    float DestroyRagdollTime = 0.0f;
    int SplashIndex = 0;

    Human();
    ~Human() override;

    // Taken from the pool: alive, full health, registered.
    void Init() override;
    // Returned to the pool: the ragdoll goes.
    void DeInit() override;
    // The own rigid body, looked up once.
    Engine::Rigidbody* MainRigidbody();
    virtual void Footsteps();
    virtual void Swim();
    virtual void OnDieSpecific();
    virtual void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning);
    // Then an impulse on the ragdoll's hips.
    virtual void ReplaceOnRagdoll(bool canWakeUp, const Engine::Vector3& forceVector,
                                  bool isDrowning);
    // The hand-over; initRagdoll receives the ragdoll (null when there was none to take).
    virtual void ReplaceOnRagdoll(bool canWakeUp, Engine::SceneObject*& initRagdoll,
                                  bool isDrowning);
    virtual void DropPickup();
    virtual void OnCollisionSpecific(const Engine::Collision& col);
    // The fling check, once a second.
    virtual void VelocityCheck();

    void Initialization(bool setUpHealth = true) override;
    void InitializationWithoutHPAndAnimator() { ScriptsInitialization(); }
    void Drowning(float waterHeight, float drowningDamageCounter) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Engine::Vector3& hitPos,
               const Engine::Vector3& hitVector, float defenceReduction) override;
    void OnDie() override;

    void SetRootModel(Engine::SceneObject* model) { rootModel = model; }
    Engine::SceneObject* RootModel() const { return rootModel.Get(); }
    Engine::SceneObject* GetCurrentRagdoll() const { return currentRagdoll.Get(); }
    Engine::SceneObject* CurrentRagdoll() const { return currentRagdoll.Get(); }
    Engine::SceneObject* SpecificRagdoll() const { return specificRagdoll.Get(); }
    void SetSpecificRagdoll(Engine::SceneObject* ragdoll) { specificRagdoll = ragdoll; }
    Game::Enemy::RagdollDrowning* CurrentRagdollDrowning() const { return ragdollDrowning.Get(); }
    // The ragdoll goes: a pooled one back to its pool, the shared one out of sight.
    void ClearCurrentRagdoll();
    Engine::Transform* GetHips();
    Engine::Transform* GetMetarig();
    // "metarig/hips" of the current ragdoll; null without one.
    Engine::Transform* GetRagdollHips() const;
    static Engine::Transform* GetHipsTransform(const Engine::SceneObject& model);
    void CheckReloadOnWakeUp();

    AttackState& UpdateAttackState(bool attack);
    void Attack();
    void Attack(HitEntity* target);
    void Attack(const Engine::Vector3& direction);
    // Aims while true, holds while false.
    void Aim(bool status);
    bool ChangeTypeOfWeapon(Game::Weapons::WeaponArchetype archetype);
    // Melee without a weapon controller.
    Game::Weapons::WeaponArchetype GetWeaponType() const;
    Game::Weapons::RangedWeaponType GetRangedWeaponType() const;
    // True for a weapon that is no gun, or a gun with ammunition.
    bool CheckWeaponAmmoExist() const;
    Game::Weapons::WeaponController* GetWeaponController() const { return weaponController.Get(); }
    AnimationController* GetAnimationController() const { return animController.Get(); }

    // Immunity to knock-downs by collisions and by explosions: every true written adds a hold,
    // every false takes one away; immune while any hold is left. The full immunity holds both.
    bool RDCollInvul() const { return rdCollInvul; }
    void SetRDCollInvul(bool value);
    bool RDExpInvul() const { return rdExpInvul; }
    void SetRDExpInvul(bool value);
    bool RDFullInvul() const { return rdCollInvul && rdExpInvul; }
    void SetRDFullInvul(bool value);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& col) override;

private:
    void ScriptsInitialization();
    void AudioInitialize();
    void CopyTransformRecurse(const Engine::Transform& model, Engine::SceneObject& ragdoll);
    // The sensor that knows the water around the body, if any.
    float WaterSurfaceHeight() const;
    bool IsPlayerBody() const;
    // The robot-car body is in its car form.
    bool TransformerInCarForm() const;

    Engine::Ref<Engine::SceneObject> specificRagdoll;
    Engine::Ref<Engine::SceneObject> rootModel;
    Engine::Ref<Engine::SceneObject> currentRagdoll;
    // The current ragdoll came from the pool of specificRagdoll.
    bool currentRagdollPooled = false;
    Engine::Ref<Game::Enemy::RagdollDrowning> ragdollDrowning;
    Engine::Ref<AnimationController> animController;
    Engine::Ref<Game::Weapons::WeaponController> weaponController;
    bool rdCollInvul = false;
    int rdCollInvulCount = 0;
    float timeToClipEnd = 0.0f;
    int footstepIndex = 0;
    std::optional<SlowUpdateProc> slowUpdateProc;
    Engine::Vector3 lastPosition{0.0f};
    Engine::Vector3 velocityDamage{0.0f};
    float checkSpeedTimer = 0.0f;
    Engine::Ref<Engine::Rigidbody> mainRigidbody;
    bool mainRigidbodyLooked = false;
    Engine::Ref<Engine::Transform> metarig;
    Engine::Ref<Engine::Transform> hips;
    AttackState attackState;
    bool rdExpInvul = false;
    int rdExpInvulCount = 0;
};

}  // namespace Game::Character::CharacterController
