// A timed, stackable buff: each start adds a stack up to its maximum and runs it for its
// duration (from the previous end time when stackable); its visual effect runs with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/combat/effects/BaseFX.h"

class BaseBuff : public Engine::Component {
public:
    bool DebugLog = false;
    // [Limits: >= 1]
    int MaxStacks = 1;
    // [Units: seconds] [Limits: >= 0] 0 runs until stopped.
    float EffectDuration = 5.0f;
    // A restart extends the end time instead of resetting it.
    bool StackableDuration = false;
    Engine::Ref<BaseFX> VFX;
    float activationTime = 0.0f;
    int currStacks = 0;

    bool IsActive() const { return effectIsActive; }
    // [Units: seconds of game time] 0 while not running.
    float TimeToStop() const { return timeToStop; }

    virtual void StartEffect();
    virtual void StopEffect();
    virtual void AddStackEffect() {}
    virtual void ClearStacksEffects() {}
    void CheckAutoStop();

    void Start() override;
    void FixedUpdate() override;

protected:
    bool effectIsActive = false;
    float timeToStop = 0.0f;
};
