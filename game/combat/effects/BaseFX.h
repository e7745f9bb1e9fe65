// The timed visual effect base: started, it runs for its duration (from the previous end time
// when stackable), then stops itself; the kinds show and hide their visuals around it.
#pragma once

#include "engine/core/Component.h"

class BaseFX : public Engine::Component {
public:
    bool DebugLog = false;
    // [Units: seconds] [Limits: >= 0] 0 runs until stopped.
    float EffectDuration = 5.0f;
    // A start while running adds its duration to the end time instead of restarting it.
    bool StackableDuration = false;
    float activationTime = 0.0f;
    int currStacks = 0;

    bool IsActive() const { return effectIsActive; }
    // [Units: seconds of game time] 0 while not running.
    float TimeToStop() const { return timeToStop; }

    virtual void StartEffect();
    virtual void StopEffect();
    virtual void ActivateFX() {}
    virtual void DeactivateFX() {}
    void CheckAutoStop();

    void FixedUpdate() override;

protected:
    // The start's bookkeeping alone, for the kinds that show their visuals around it.
    void StartTiming();
    void StopTiming();

    bool effectIsActive = false;
    float timeToStop = 0.0f;
};
