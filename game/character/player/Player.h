// The hero's body that the user steers: each fixed step it reads the controls, picks its move
// state, spends and refills stamina, takes water, drowning and too-high damage, switches the
// camera's configurations and the control sub-panel, and hands the step's Input to the movement
// driver. It also reacts to landings, dies and comes back (the death sequence is the player
// death manager's), and keeps the hero's stats.
//
// Sources: Player.cpp (set-up, stats, death and resurrection, the services others call),
// PlayerStates.cpp (the fixed step: move states, stamina, water, landings, flight sound),
// PlayerDriver.cpp (what the step asks of the movement driver and hands to it).
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/character/human/Human.h"
#include "game/character/stats/StatsManager.h"
#include "game/controls/input/InputFilter.h"

namespace Engine {
class Collider;
class NavMeshAgent;
class Rigidbody;
}  // namespace Engine

namespace Game::Character::Modes {
class CameraMode;
}

namespace Game::Character::Input {
class InputManager;
}

class DontGoThroughThings;

namespace Game::Character {
class PlayerInteractionsManager;
}

namespace QuelmGame::Character {
class Telekinesis;
}

namespace Game::Weapons {
class Weapon;
}

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Enemy {
class DriverStatus;
}

namespace Game::Character::CharacterController {

class Player : public Human {
public:
    enum class MoveState : int {
        Default = 0,
        Aim = 1,
        Crouch = 2,
        Sprint = 3,
        Fly = 4,
        FlySprint = 5,
        FlyAim = 6,
    };

    // This step's control values.
    struct Inputs {
        bool crouch = false;
        // x right, y forward.
        Engine::Vector2 moveInput{0.0f};
        bool sprint = false;
        bool reset = false;
        bool jump = false;
        bool shootRope = false;
        bool fly = false;
    };

    // [Units: metres per second] vertical impact speed above which a fall hurts.
    static constexpr float FallVelocityTreshhold = 10.0f;
    // [Units: seconds] of walking to a car after which the entry is forced.
    static constexpr float MoveToCarTimeout = 10.0f;
    // [Units: km/h] above which the walk-to-car timer is held at 0.
    static constexpr float BlocketMoveToCarSpeed = 7.0f;
    // [Units: seconds] without spending before stamina regenerates.
    static constexpr float StaminaRefillDelayTimeout = 1.5f;
    // [Units: metres] from the car at which the walk to it is abandoned.
    static constexpr float RangeToStop = 15.0f;
    // [Units: square metres] to the door point at which the walk ends in an entry.
    static constexpr float DistanceForDoor = 0.5f;
    // [Units: seconds] between two toggles of super-flight.
    static constexpr float MoveStateSwitchInterval = 0.3f;
    // [Units: seconds after the level loaded] before a fall shakes the camera, and before a
    // super landing counts.
    static constexpr float FallEffectGrace = 5.0f;
    static constexpr float SuperLandingGrace = 2.0f;
    // [Limits: 0..1] of the stamina maximum below which the hero is out of breath.
    static constexpr float OutOfBreathLevel = 0.15f;

    // The layer "SmallDynamic", -1 until the first player starts.
    static int smallDynamicLayerNumber;

    bool DebugLog = false;
    // The hero's stats; owns the stamina.
    Stats::StatsManager stats;
    // Its power follows the Telekinesis stat.
    Engine::Ref<QuelmGame::Character::Telekinesis> TelekinesisScript;
    // Looped while out of breath.
    Engine::Ref<Engine::AudioSource> StaminaAduioSource;
    // Swaps walking and running.
    bool WalkByDefault = false;
    // The hero walks to a vehicle's door.
    bool MoveToCar = false;
    Engine::Ref<Engine::Transform> CarToMove;
    // [Units: seconds] of the walk to the car.
    float MoveToCarTimer = 0.0f;
    // The template of the driver proxy that stands for the hero in a vehicle, and the proxy.
    Engine::Ref<Engine::SceneObject> DriverStatusPrefab;
    Engine::Ref<Game::Enemy::DriverStatus> InitiatedDriverStatus;
    // The hero's trigger that finds vehicles.
    Engine::Ref<Engine::SceneObject> CharacterSensor;
    // Only for the walk to a car; off otherwise.
    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<Engine::Collider> collider;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    // Layers that block a vehicle's door.
    Engine::LayerMask BlockedLayerMask;
    // [Units: stamina per second] sprinting on foot, in super-flight (from the stats) and
    // swimming; [Units: stamina] per jump.
    float StaminaPerSprint = 0.4f;
    float StaminaPerFlySprint = 0.4f;
    float StaminaPerSwim = 0.4f;
    float StaminaPerJump = 5.0f;
    // [Units: seconds] until regeneration may run.
    float StaminaRefillDelay = 1.5f;
    // A super landing sets off an explosion (the super-landing item).
    bool UseSuperLandingExplosion = false;
    Engine::Ref<Engine::SceneObject> LandingExplosionPrefab;
    // [Units: metres] added to the landing point.
    Engine::Vector3 LandingExplosionOffset{0.0f, 0.03f, 0.0f};
    // [Units: metres per second] weighted impact speed that makes a super landing.
    float TriggerSpeed = 5.0f;
    Engine::Vector3 TriggerSpeedMults{0.0f, 1.0f, 0.0f};
    // The whoosh of flight.
    std::vector<Engine::AudioClipPtr> FlySounds;
    Engine::Event<> PlayerDisableEvent;
    Engine::Event<> PlayerEnableEvent;
    // After every vehicle entry (true) or exit (false).
    Engine::Event<bool> PlayerGetInOutVehicleEvent;
    // The flight sound is playing.
    bool FlyingSound = false;

    // The current move state and the base one (Default on foot, Fly in super-flight).
    MoveState state = MoveState::Default;
    MoveState defMoveState = MoveState::Default;
    // A super-flight toggle is pending.
    bool needToSwitchDefMoveState = false;
    // [Units: seconds of game time] of the last super-flight toggle.
    float moveStateSwitchTime = 0.0f;
    Inputs inputs;

    Player();
    ~Player() override;

    bool IsFlying() const { return defMoveState == MoveState::Fly; }
    // In super-flight above the driver's height limit.
    bool ToHighToFly() const;
    bool IsSprinting() const { return state == MoveState::Sprint || state == MoveState::FlySprint; }
    // The camera's forward, turned about the body's forward when it looks back at the body.
    Engine::Vector3 LookVector() const;
    Game::Weapons::WeaponController* WeaponController() const { return GetWeaponController(); }
    // The move to hand to the driver this step, in world space.
    const Engine::Vector3& Move() const { return move; }

    // Once, by the body's initialiser, after the driver and the weapons.
    void Initialization(bool setUpHealth = true) override;
    // Re-reads the stats: health, its regeneration, the fly sprint's cost, the defences.
    void UpdateStats(bool resetCurrent);
    // Installs the landing reaction: the super landing when the driver uses it.
    void UpdateOnFallImpact();
    void ChangeStaminaForJump();
    void ProceedStamina();
    bool CheckSwiming();
    // Drowns the hero by this step's water damage when it cannot stay in the water: swimming
    // out of breath, in a vehicle or as the robot-car. Whether it drowned.
    bool CheckDrowning();
    void Swim() override;
    // Back on foot: the base state Default, the flight drag gone.
    void ResetMoveState();
    // Heals the hero (and its driver proxy or ragdoll) by the amount, up to the maximum.
    void AddHealth(float amount);
    bool CheckIsPlayerWeapon(const Game::Weapons::Weapon* weapon) const;
    // One stack of the ammunition of the weapon in hand; the ammunition advert's reward.
    void AddAmmoForCurrentWeapon();
    void LostCurrentWeapon();
    // Only the heading is kept.
    void ResetRotation();
    // The weapon controller shows the weapon in hand.
    void ShowWeapon();
    void BakeRootModelOnPose(Engine::SceneObject& newPose);

    // The fall reactions the driver calls on landing with the fall velocity.
    void OnFallImpact(const Engine::Vector3& velocity);
    void OnFallImpactSuperhero(const Engine::Vector3& velocity);
    void LandingExplosion();

    // The move state of this step from the controls and the base state, with the super-flight
    // toggle at most once per 0.3 s: aim is a ranged aim or the attack's aim; onGround and
    // superFly come from the driver (on the ground; super-flight available and possible now).
    MoveState SelectMoveState(bool aim, bool onGround, bool superFly, float now);
    // The walk to a vehicle, or the move from the stick relative to the camera.
    void MoveToCarFunction(const Engine::Vector2& moveInput);

    // The hero's side of getting into and out of vehicles (PlayerVehicles.cpp).
    void AbortMoveToCar() { MoveToCar = false; }
    // isInOut true is getting in; crash leaves without animation.
    void GetInOutVehicle(bool isInOut, bool force, Game::Vehicle::DrivableVehicle& vehicle,
                         bool crash);
    void EnterToVehicleInstantly(Game::Vehicle::DrivableVehicle& vehicle);
    void ForcedOutOfTheVehicle(const Engine::Vector3& offset,
                               Game::Vehicle::DrivableVehicle& vehicle);
    // lookOnVehicleFirst has no effect.
    void JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                            bool lookOnVehicleFirst, bool jumpInAir, bool revertYRotateOnFinish,
                            Game::Vehicle::DrivableVehicle* vehicle);
    // Takes the driver proxy from the pool into the seat, or hands it back.
    void ProceedDriverStatus(Game::Vehicle::DrivableVehicle& vehicle, bool isGettingIn,
                             float delayedActivateTime);
    Engine::Vector3 SmoothVelocityVector(const Engine::Vector3& v);

    // Death and resurrection.
    void Resurrect() override;
    void OnDie() override;
    void OnDieAction(bool notDie);
    void OnDieSpecific() override;
    void ResetRagdoll();

    void Footsteps() override;
    void ReplaceOnRagdoll(bool canWakeUp, Engine::SceneObject*& initRagdoll,
                          bool isDrowning) override;
    using Human::ReplaceOnRagdoll;
    // The hero drops nothing.
    void DropPickup() override {}
    void OnCollisionSpecific(const Engine::Collision& col) override;
    void VelocityCheck() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& col) override;

private:
    // What the step asks of the movement driver and hands to it (PlayerDriver.cpp).
    bool DriverCanShoot() const;
    // Super-flight is available and may start now.
    bool DriverSuperFlyPossible() const;
    bool DriverFlyNearWalls() const;
    bool DriverRopeFlying() const;
    // [Units: metres] the flight's height limit and [Units: health per second] its damage.
    float DriverMaxHigh() const;
    float OverHighDamagePerTic() const;
    void DriveBody(AttackState& attackState);
    bool DriverChecksCollisions() const;
    bool DriverChecksSpeed() const;
    bool DriverLandsAsSuperhero() const;
    // The jumps cost stamina.
    void ListenToTheDriver();
    Engine::Routine JumpOutRoutine(bool canWakeUp, float animationTimeLength,
                                   bool isReplaceOnRagdoll, bool jumpInAir,
                                   bool revertYRotateOnFinish);

    // The fixed step's phases.
    void ApplyMoveStateEffects(MoveState previous, const AttackState& attack);
    void SetCameraConfig(const char* name);
    void PlayWaterEffect();
    void OutOfBreath(bool breathless);
    static float NowSinceLevelLoad();

    Engine::Vector3 lookPos{0.0f};
    Engine::Ref<Engine::Transform> cam;
    Engine::Vector3 camForward{0.0f, 0.0f, 1.0f};
    Engine::Vector3 move{0.0f};
    Engine::Ref<Game::Character::Input::InputManager> inputManager;
    Game::Character::Input::InputFilter velocityFilter{10, 1.0f};
    // A key or stick let go just before the get-in press still reads for a while as it fades
    // out (the keys' axes fall back, the input is smoothed): that fade must not call off the
    // walk to the car. [Units: rendered frames] a fading input may read the same, as the input
    // is read once a frame and the fixed step may come twice in one.
    static constexpr int64_t MoveInputFadeFrames = 2;
    bool walkToCarStarted = false;
    // [Units: stick lengths] the least move input read since the walk began, and its frame.
    float walkToCarLeastInput = 0.0f;
    int64_t walkToCarLeastFrame = 0;
    // Whether the move input calls off the walk to the car this step.
    bool StickCallsOffWalkToCar(const Engine::Vector2& moveInput);
    Engine::Ref<Game::Character::Modes::CameraMode> mode;
    Engine::Ref<Game::Character::PlayerInteractionsManager> playerInteractionsManager;
    Engine::Ref<::DontGoThroughThings> dontGoThroughThings;
    // The "SuperFlyNearWalls" camera configuration is on.
    bool nearWalls = false;
    bool sprintShaking = false;
};

}  // namespace Game::Character::CharacterController
