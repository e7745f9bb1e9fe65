/*
 * Sums damage in OnHit and logs it from FixedUpdate once per period.
 */
#include "game/combat/effects/DPSMeter.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"

void DPSMeter::OnHit(Game::Character::CharacterController::DamageType, HitEntity*, float damage,
                     const Engine::Vector3&, const Engine::Vector3&, float) {
    curDmg += damage;
    TimerStarted = true;
}

void DPSMeter::FixedUpdate() {
    if (!TimerStarted) return;
    if (timer < time) {
        timer += Engine::Time::FixedDeltaTime();
        return;
    }
    Engine::Debug::Log("Total damage: " + Engine::ToText(curDmg) +
                       " DPS: " + Engine::ToText(time > 0.0f ? curDmg / time : 0.0f));
    // TimerStarted stays set, so a period without hits reports 0. 500 damage in 10 s reports 50
    // per second.
    curDmg = 0.0f;
    timer = 0.0f;
}
