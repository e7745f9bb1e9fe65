/*
 * Keeps the clock of a timed effect and ends it from the physics step.
 */
#include "game/combat/effects/BaseFX.h"

#include "engine/core/Time.h"
#include "game/combat/effects/TimedRun.h"

void BaseFX::StartTiming() {
    const float now = Engine::Time::GetTime();
    effectIsActive = true;
    activationTime = now;
    // With a duration of 5, starts at 10 and 12 end at 20 if stackable, otherwise at 17.
    timeToStop = TimedRun::EndTime(now, timeToStop, EffectDuration, StackableDuration);
}

void BaseFX::StopTiming() {
    effectIsActive = false;
    timeToStop = 0.0f;
}

void BaseFX::StartEffect() {
    StartTiming();
}

void BaseFX::StopEffect() {
    StopTiming();
}

void BaseFX::CheckAutoStop() {
    if (TimedRun::IsDue(Engine::Time::GetTime(), timeToStop, EffectDuration)) StopEffect();
}

void BaseFX::FixedUpdate() {
    if (effectIsActive) CheckAutoStop();
}
