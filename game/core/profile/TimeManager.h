// Time checks for cooldowns and daily rewards on stored timestamps: 64-bit file times, counts of
// 100-nanosecond ticks of local time since the start of 1601.
#pragma once

#include <cstdint>

class TimeManager {
public:
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86400;

    // The current local time as a file time.
    static int64_t Now();
    // True while now is before start + cooldown seconds.
    static bool OnCoolDown(int64_t start, int64_t cooldown);
    // Whole seconds left (truncated toward zero); negative once the cooldown is over.
    static int RemainingCooldawn(int64_t start, int64_t cooldown);
    // True when today's local date is later than the date of the file time.
    static bool AnotherDay(int64_t start);
};
