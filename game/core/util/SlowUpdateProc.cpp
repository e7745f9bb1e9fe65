#include "game/core/util/SlowUpdateProc.h"

#include <utility>

#include "engine/core/Time.h"

SlowUpdateProc::SlowUpdateProc(SlowUpdateDelegate callback, float period)
    : slowUpdate(std::move(callback)), updateTime(period) {}

void SlowUpdateProc::ProceedOnFixedUpdate() {
    if (updateCurrentTime <= 0.0f) {
        // A failing callback leaves the countdown as it was: the call comes again next step.
        if (slowUpdate) slowUpdate();
        // Added to the remainder rather than reset, so the long-run rate does not drift.
        updateCurrentTime += updateTime;
    }
    updateCurrentTime -= Engine::Time::DeltaTime();
}
