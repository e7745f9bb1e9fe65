#include "game/combat/effects/BaseFX.h"

#include "engine/core/Time.h"

void BaseFX::StartTiming() {
    const float now = Engine::Time::GetTime();
    effectIsActive = true;
    activationTime = now;
    const float from = (StackableDuration && timeToStop != 0.0f) ? timeToStop : now;
    timeToStop = from + EffectDuration;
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
    if (EffectDuration != 0.0f && timeToStop != 0.0f && Engine::Time::GetTime() >= timeToStop)
        StopEffect();
}

void BaseFX::FixedUpdate() {
    if (effectIsActive) CheckAutoStop();
}
