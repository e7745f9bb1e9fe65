/*
 * Runs the mount as a timed sequence, then mirrors the bike's state into its animator. Init locks
 * the rider's input through the bike's crashed flag, Update starts Seating once the player is in
 * the vehicle, LateUpdate carries the bone blend that Seating switches on, and Seating releases
 * the input at its end. DeInit clears the flags for the next ride.
 */
#include "game/vehicles/bikes/BikeAnimatorController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/vehicles/bikes/BikeController.h"

namespace Game::Vehicle {

void BikeAnimatorController::Init(Engine::Animator* bikeAnimator) {
    tweakingTimer = 0.0f;
    isTweaking = false;
    seatingStarted = false;
    sit = false;
    playerInteractionsManager = Game::Character::PlayerInteractionsManager::Instance();
    bikeController = GetComponent<BikeController>();
    // BikeController::Init clears crashed before it calls here, so this write lasts until Seating
    // ends.
    if (BikeController* bike = bikeController.Get()) bike->crashed = true;
    animator = bikeAnimator;
    if (bikeAnimator) bikeAnimator->SetEnabled(true);
}

void BikeAnimatorController::DeInit() {
    if (Engine::Animator* a = animator.Get()) {
        a->Rebind();
        a->SetEnabled(false);
    }
    sit = false;
    isTweaking = false;
    seatingStarted = false;
}

void BikeAnimatorController::Update() {
    const BikeController* bike = bikeController.Get();
    if (!bike || !bike->IsInitialized) return;
    const auto* interactions = playerInteractionsManager.Get();
    if (!seatingStarted && interactions && interactions->inVehicle) {
        seatingStarted = true;
        StartRoutine(Seating());
    }
    Engine::Animator* a = animator.Get();
    if (!a) return;
    // Maps -1..1 onto 0..1, so straight ahead is 0.5.
    a->SetFloat("Steer", (bike->steerInput + 1.0f) / 2.0f);
    // Truncates towards zero: an input of 0.9 gives 0, and 1 gives 1.
    a->SetInteger("Direction", static_cast<int>(std::trunc(bike->MotorInput)));
    // 90 km/h of a 180 km/h top speed gives 90 * 4 / 180 = 2.
    a->SetFloat("Speed",
                bike->maxSpeed > 0.0f ? bike->Speed * maxAnimatorSpid / bike->maxSpeed : 0.0f);
    a->SetBool("Revers", bike->reversing);
}

Engine::Routine BikeAnimatorController::Seating() {
    isTweaking = true;
    tweakingTimer = 0.0f;
    // The two extra frame times give LateUpdate room to end the blend and switch skeletons before
    // the bike plays its mount.
    co_await Engine::WaitForSeconds(tweakingTimeout + 2.0f * Engine::Time::DeltaTime());
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Enter");
    co_await Engine::WaitForSeconds(TimeToSit);
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Sit");
    sit = true;
    if (BikeController* bike = bikeController.Get()) bike->crashed = false;
}

void BikeAnimatorController::LateUpdate() {
    if (!isTweaking) return;
    auto* interactions = playerInteractionsManager.Get();
    tweakingTimer += Engine::Time::DeltaTime();
    Engine::Transform* hips = interactions ? interactions->CharacterHips() : nullptr;
    Engine::Transform* seat = interactions ? interactions->DriverHips() : nullptr;
    if (hips && seat) interactions->TweakingSkeleton(*hips, *seat, tweakingTimer);
    if (tweakingTimer >= tweakingTimeout) {
        if (interactions) interactions->SwitchSkeletons(true, true);
        isTweaking = false;
    }
}

}  // namespace Game::Vehicle
