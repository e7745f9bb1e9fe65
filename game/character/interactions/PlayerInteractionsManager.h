// Puts the player's hero into vehicles and takes it out again: it keeps the vehicles near the
// hero, chooses the one the get-in button acts on, shows the get-in and get-out buttons, runs
// the common part of every entry and exit (the driving hand-over, the seat, camera, controls,
// the HUD message) and the steps of each vehicle kind, kills the hero inside a vehicle, and
// enters and leaves at once for the robot-car.
//
// Sources: PlayerInteractionsManager.cpp (choice, buttons, entry, exit, death, instant ones),
// PlayerInteractionsKinds.cpp (the steps of each kind, the seat skeleton hand-over).
// Per frame: the pull onto the entry point in Update, the skeleton tweak in LateUpdate.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "game/character/player/Player.h"
#include "game/core/util/SlowUpdateProc.h"
#include "game/vehicles/DrivableVehicle.h"

namespace Game::Character {

// The get-in button's pictures, one per vehicle kind.
struct SpritesForGetInButton {
    Engine::SpritePtr Car;
    Engine::SpritePtr Motorbike;
    Engine::SpritePtr Bicycle;
    Engine::SpritePtr Tank;
    Engine::SpritePtr Copter;
    Engine::SpritePtr Mech;
    Engine::SpritePtr Boat;
};

class PlayerInteractionsManager : public Engine::Component {
public:
    // [Units: metres per second] body speeds at which an exit becomes a jump-out.
    static constexpr float DropFromSpeedCar = 15.0f;
    static constexpr float DropFromSpeedMoto = 7.0f;
    // A motorbike jump-out from this speed ends in a ragdoll.
    static constexpr float DropFromSpeedFastMoto = 20.0f;
    // [Units: seconds] a deferred button switch waits.
    static constexpr float waitingTimeForVehicleButtons = 5.0f;
    // [Units: metres] a listed vehicle this far or farther is dropped.
    static constexpr float distanceForDisableGetIn = 6.0f;
    // [Units: seconds]
    static constexpr float JumpOutFromCarAnimationLenght = 1.05f;
    static constexpr float JumpOutFromMotoAnimationLenght = 0.2f;
    static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
    static constexpr int GetInMotorcycleAnimationLength = 2;

    // The vehicle chosen for the button, being entered, driven or just left.
    Engine::Ref<Game::Vehicle::DrivableVehicle> LastDrivableVehicle;
    // [Units: fraction per second] of the pull onto the entry point, and the rotation blend per
    // frame.
    float MovePlayerToVehicleSpeed = 10.0f;
    float RotatePlayerToVehicleSpeed = 1.0f;
    bool MovePlayerToVehicle = false;
    Engine::Ref<Engine::SceneObject> GetInVehicleButton;
    SpritesForGetInButton GetInSprites;
    Engine::Ref<Engine::SceneObject> GetOutVehicleButton;
    // [Limits: 0..1] of the skeleton tweak per frame.
    float TweakingTic = 0.2f;
    // [Units: seconds] the tweak has run, and how long it may run.
    float tweakTimer = 0.0f;
    float tweakTimeOut = 0.0f;
    // The entry pulls a living NPC driver out.
    bool forceEnter = false;
    std::vector<Engine::Ref<Game::Vehicle::DrivableVehicle>> nearestVehicles;
    // The hero is in (or entering) a vehicle.
    bool inVehicle = false;
    bool sitInVehicle = false;
    bool sitInBike = false;
    // Set on every exit; the deferred get-out switch clears it.
    bool outFromCar = false;

    // The registered instance; when none is registered yet, the first one found in the scene.
    // Null when the scene has none.
    static PlayerInteractionsManager* Instance();

    // The current body's player and movement driver, held by the player manager; null without.
    CharacterController::Player* Player() const;
    CharacterController::AnimationController* animationController() const;
    Engine::Transform* SkeletonOfCharacter() const { return skeletonOfCharacter.Get(); }
    Engine::Transform* CharacterHips() const { return characterHips.Get(); }
    Engine::Transform* SkeletonInVehicle() const { return skeletonInVehicle.Get(); }
    Engine::Transform* DriverHips() const { return driverHips.Get(); }
    // No massacre runs and the current gun is not reloading.
    bool InteractionsAllowed() const;

    // Whether the vehicle's model has a radio.
    static bool HasRadio(const Game::Vehicle::DrivableVehicle* vehicle);
    // Shows or hides the two buttons; `wait` defers the switch by 5 s. Nothing for the robot-car
    // form; a warning when either button is missing.
    void SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait);
    // The get-in button was last asked to show: a vehicle is there to get into.
    bool GetInButtonWanted() const { return currentStateForGetInButton; }
    // After the driven vehicle blew up: the buttons back to "get in", every in-vehicle flag
    // cleared.
    void ResetGetInOutButtons();
    void ClearNearestVehicle() { nearestVehicles.clear(); }
    // A vehicle is chosen and someone drives it.
    bool IsDrivingAVehicle() const;
    // The driven vehicle's position; else the hips of the player's ragdoll; else the hero's.
    // Zero without a hero.
    Engine::Vector3 GetPlayerPosition() const;
    // Moves the hero there once he is on foot and on his feet; false without a hero.
    bool TeleportPlayerToPosition(const Engine::Vector3& position,
                                  const Engine::Quaternion& rotation);
    bool TeleportPlayerToPosition(const Engine::Vector3& position);
    bool TeleportPlayerToPosition(const Engine::Transform& target);

    // The hero's sensor touches a vehicle.
    void NewNearestVehicle(Game::Vehicle::DrivableVehicle& vehicle);
    // The vehicle choice of one 0.1 s tick.
    void ChooseVehicle();
    void AddObstacle(Game::Vehicle::DrivableVehicle& vehicle);
    void RemoveObstacles();

    // The get-in button.
    void GetIntoVehicle();
    // Takes the seat of the chosen vehicle (when the walk to it ends; tank and mech at once).
    void InteractionWithVehicle();
    // The get-out button (false), and the thrown rider (true).
    void GetOutFromVehicle(bool isRaggdol);
    bool IsPossibleGetOut() const;
    void DieInCar();
    bool IsReplaceOnRagdollAfterAnimation() const;
    // The robot-car's instant entry and exit.
    void InstantEnterVehicle(Game::Vehicle::DrivableVehicle& vehicle, bool isTransformer);
    void InstantExitVehicle(bool isTransformer);
    // A vehicle goes away (destroyed, back to its pool): a hero still seated in it is put out
    // beside it, on foot, with the on-foot camera and controls.
    void VehicleLost(Game::Vehicle::DrivableVehicle& vehicle);

    // The seat skeleton hand-over.
    void MoveCharacterToSitPosition(Engine::Transform& character, Engine::Transform& sample,
                                    float tic);
    void TweakingSkeleton(Engine::Transform& character, Engine::Transform& sample, float tic);
    void StopTweakingSkeleton();
    void SwitchSkeletons(bool on, bool isAnimatorRebind);
    void ResetCharacterHipsPlace();

    // The steps of each kind.
    void GetInOutCar(bool isIn);
    void GetInOutMoto(bool isIn, bool isRagdoll);
    void GetInOutBike(bool isIn);
    void GetInOutTank(bool isIn);
    void GetInOutHelicopter(bool isIn);
    void GetInOutMech(bool isIn);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    Engine::Routine SwitchGetInAfterWait();
    Engine::Routine TeleportRoutine(Engine::Vector3 position, Engine::Quaternion rotation);
    void ShowGetInPicture(const Game::Vehicle::DrivableVehicle& vehicle);
    // The mini map follows the vehicle while the hero sits in it, and the hero again after.
    static void MiniMapFollows(Engine::SceneObject& target);
    Engine::Routine SwitchGetOutAfterWait(bool vehicleOut);
    // The seat skeleton of the ride: the bicycle's own, else its model data's.
    Engine::Transform* FindSeatSkeleton(Game::Vehicle::DrivableVehicle& vehicle) const;
    void FindCharacterSkeleton();
    // The camera, the controls and the flags of every exit.
    void OnFootAgain(bool followHero);
    void ExitFlags();
    void DeathTail(Game::Vehicle::DrivableVehicle& vehicle);
    void ShowSitMessage(const Game::Vehicle::DrivableVehicle& vehicle);
    static bool IsVehicleAvailable(const Game::Vehicle::DrivableVehicle* vehicle);

    static Engine::Ref<PlayerInteractionsManager> instance;
    Engine::Ref<Engine::Transform> skeletonOfCharacter;
    Engine::Ref<Engine::Transform> characterHips;
    Engine::Ref<Engine::Transform> skeletonInVehicle;
    Engine::Ref<Engine::Transform> driverHips;
    float defoultTic = 0.2f;
    std::vector<Engine::Ref<Game::Vehicle::DrivableVehicle>> vehiclesWithObstacles;
    // The choice's scratch list, kept so the 0.1 s tick allocates nothing.
    std::vector<Engine::Ref<Game::Vehicle::DrivableVehicle>> keptVehicles;
    // The get-in state asked for last.
    bool currentStateForGetInButton = false;
    Engine::RoutineHandle m_TeleportRoutine;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
};

}  // namespace Game::Character
