/*
 * Counts stacks and tracks the end time of a buff, leaving what a stack does to the AddStackEffect
 * and ClearStacksEffects overrides. FixedUpdate ends the run through StopEffect when it is due.
 */
#include "game/combat/combos/BaseBuff.h"

#include "engine/core/Time.h"
#include "game/combat/effects/TimedRun.h"

void BaseBuff::Start() {
    if (BaseFX* fx = VFX.Get()) {
        fx->EffectDuration = EffectDuration;
        fx->StackableDuration = StackableDuration;
    }
}

void BaseBuff::FixedUpdate() {
    if (effectIsActive) CheckAutoStop();
}

void BaseBuff::CheckAutoStop() {
    if (TimedRun::IsDue(Engine::Time::GetTime(), timeToStop, EffectDuration)) StopEffect();
}

void BaseBuff::StartEffect() {
    // At the maximum a start adds no stack but still renews the end time below.
    if (currStacks < MaxStacks) {
        ++currStacks;
        AddStackEffect();
    }
    const float now = Engine::Time::GetTime();
    effectIsActive = true;
    activationTime = now;
    timeToStop = TimedRun::EndTime(now, timeToStop, EffectDuration, StackableDuration);
    if (BaseFX* fx = VFX.Get()) fx->StartEffect();
}

void BaseBuff::StopEffect() {
    // Zeroed before the override runs, so ClearStacksEffects cannot read how many stacks there
    // were.
    currStacks = 0;
    ClearStacksEffects();
    timeToStop = 0.0f;
    effectIsActive = false;
    if (BaseFX* fx = VFX.Get()) fx->StopEffect();
}
