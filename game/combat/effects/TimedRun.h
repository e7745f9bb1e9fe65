// The end-time rule shared by timed effects and buffs: a start runs for the duration from now,
// or from the previous end while still running when the duration stacks; a duration of 0 runs
// until stopped.
#pragma once

namespace TimedRun {

// [Units: seconds of game time] previousEnd is 0 when not running.
inline float EndTime(float now, float previousEnd, float duration, bool stackable) {
    return ((stackable && previousEnd != 0.0f) ? previousEnd : now) + duration;
}

inline bool IsDue(float now, float end, float duration) {
    return duration != 0.0f && end != 0.0f && now >= end;
}

}  // namespace TimedRun
