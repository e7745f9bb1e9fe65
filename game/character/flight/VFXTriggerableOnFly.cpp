/*
 * Ties an effect to the default hero's super flight: one event of the animation controller starts
 * it, another stops it. Start runs the base class first, then checks for a hero already flying,
 * whose start event has passed.
 */
#include "game/character/flight/VFXTriggerableOnFly.h"

#include "game/character/movement/AnimationController.h"
#include "game/character/player/PlayerManager.h"

namespace {
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerManager;

Player* DefaultHero() {
    const PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->DefaulPlayer.Get() : nullptr;
}

AnimationController* DefaultDriver() {
    const PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->DefaulAnimationController.Get() : nullptr;
}
}  // namespace

void VFXTriggerableOnFly::Start() {
    TriggerableVFX::Start();
    // Already in the air when the effect comes.
    if (const Player* hero = DefaultHero(); hero && hero->IsFlying()) StartVFX();
}

void VFXTriggerableOnFly::SetTriggerEvent() {
    if (AnimationController* driver = DefaultDriver()) {
        driver->StartSuperFlyEvent.AddUnique(Starter());
        driver->StopSuperFlyEvent.AddUnique(Stopper());
    }
    // Switching the hero off or on both stop the effect; neither starts it.
    if (Player* hero = DefaultHero()) {
        hero->PlayerDisableEvent.AddUnique(Stopper());
        hero->PlayerEnableEvent.AddUnique(Stopper());
    }
}

// Mirrors SetTriggerEvent: a handler added there needs its removal here, on the same event. The
// manager is looked up again, so a missing hero or controller just skips its part.
void VFXTriggerableOnFly::UnsetTriggerEvent() {
    if (AnimationController* driver = DefaultDriver()) {
        driver->StartSuperFlyEvent.Remove(Starter());
        driver->StopSuperFlyEvent.Remove(Stopper());
    }
    if (Player* hero = DefaultHero()) {
        hero->PlayerDisableEvent.Remove(Stopper());
        hero->PlayerEnableEvent.Remove(Stopper());
    }
}
