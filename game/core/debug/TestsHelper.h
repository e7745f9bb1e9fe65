// A developer's switchboard on a scene object: hurts its target or throws it down as a ragdoll
// (the player when no target is set), or lets the helpful-advert offers come at once, each when
// its switch is set.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/character/damage/HitEntity.h"

class TestsHelper : public Engine::Component {
public:
    Engine::Ref<Game::Character::CharacterController::HitEntity> CurrentHitEntity;
    float dmg = 100.0f;
    bool CanWakeUp = true;
    // Each runs its operation once when set, then goes off again.
    bool damage = false;
    bool ragdoll = false;
    bool adsReset = false;

    // An instant hit of dmg, from no one, at the origin, with no push.
    void SetDamage();
    void ChangeOnRagdoll();
    // No wait between two helpful-advert offers.
    void HelpfulAds();

    void Awake() override;
    void Update() override;
};
