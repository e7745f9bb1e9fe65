/*
 * Turns switches set from outside into single calls on one target. Awake settles the target, and
 * Update checks the switches in a fixed order: damage, ragdoll, adverts. The two target operations
 * resolve the reference again at each call and log an error when it is empty.
 */
#include "game/core/debug/TestsHelper.h"

#include "engine/core/Debug.h"
#include "game/character/human/Human.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/economy/HelpfullAdsManager.h"

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Human;

void TestsHelper::Awake() {
    // A target set beforehand takes precedence over the player.
    if (CurrentHitEntity) return;
    if (auto* interactions = Game::Character::PlayerInteractionsManager::Instance())
        CurrentHitEntity = interactions->Player();
}

void TestsHelper::Update() {
    if (damage) {
        // Cleared before the call, so the next frame does not repeat the hit.
        damage = false;
        SetDamage();
    }
    if (ragdoll) {
        ragdoll = false;
        ChangeOnRagdoll();
    }
    if (adsReset) {
        adsReset = false;
        HelpfulAds();
    }
}

void TestsHelper::SetDamage() {
    HitEntity* target = CurrentHitEntity.Get();
    if (!target) {
        Engine::Debug::LogError("Don't have hit entity for set damage");
        return;
    }
    target->OnHit(DamageType::Instant, nullptr, dmg, Engine::Vector3{0.0f}, Engine::Vector3{0.0f},
                  0.0f);
}

void TestsHelper::ChangeOnRagdoll() {
    HitEntity* target = CurrentHitEntity.Get();
    if (!target) {
        Engine::Debug::LogError("Don't have hit entity for change on ragdoll");
        return;
    }
    // Only a Human can be replaced by a ragdoll; another kind of HitEntity fails the cast and just
    // gets the log line.
    auto* human = dynamic_cast<Human*>(target);
    if (!human) {
        Engine::Debug::LogError("Can't change on ragdoll");
        return;
    }
    human->ReplaceOnRagdoll(CanWakeUp, Engine::Vector3{0.0f}, false);
}

void TestsHelper::HelpfulAds() {
    using Game::GlobalComponent::HelpfulAds::HelpfullAdsManager;
    // Does nothing when there is no manager.
    if (HelpfullAdsManager* ads = HelpfullAdsManager::Instance()) ads->HelpTimerLength = 0.0f;
}
