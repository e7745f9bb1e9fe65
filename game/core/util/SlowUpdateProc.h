// A timer its owner advances every step; it calls its callback once per period.
#pragma once

#include <functional>

using SlowUpdateDelegate = std::function<void()>;

class SlowUpdateProc {
public:
    SlowUpdateProc(SlowUpdateDelegate callback, float period);

    // One step of the owner (fixed or frame step). Fires when the countdown has run out, then
    // counts the step's scaled time down.
    void ProceedOnFixedUpdate();

    float UpdateTime() const { return updateTime; }
    // Takes effect when the period is next added, so a callback may change its own interval.
    void SetUpdateTime(float value) { updateTime = value; }
    // Inside the callback: the time since the previous call, plus that call's overshoot.
    float DeltaTime() const { return updateTime - updateCurrentTime; }

private:
    SlowUpdateDelegate slowUpdate;
    float updateTime;
    float updateCurrentTime = 0.0f;
};
