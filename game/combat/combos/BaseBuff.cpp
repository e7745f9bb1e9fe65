#include "game/combat/combos/BaseBuff.h"

#include "engine/core/Time.h"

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
    if (EffectDuration != 0.0f && timeToStop != 0.0f && Engine::Time::GetTime() >= timeToStop)
        StopEffect();
}

void BaseBuff::StartEffect() {
    if (currStacks < MaxStacks) {
        ++currStacks;
        AddStackEffect();
    }
    const float now = Engine::Time::GetTime();
    effectIsActive = true;
    activationTime = now;
    const float from = (StackableDuration && timeToStop != 0.0f) ? timeToStop : now;
    timeToStop = from + EffectDuration;
    if (BaseFX* fx = VFX.Get()) fx->StartEffect();
}

void BaseBuff::StopEffect() {
    currStacks = 0;
    ClearStacksEffects();
    timeToStop = 0.0f;
    effectIsActive = false;
    if (BaseFX* fx = VFX.Get()) fx->StopEffect();
}
