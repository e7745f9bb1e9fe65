/*
 * Reads the clock as local file-time ticks and compares stored timestamps with it. Both cooldown
 * checks share CooldownEnd, and the day check compares whole day numbers.
 */
#include "game/core/profile/TimeManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

namespace {

// Seconds from the start of 1601 to the start of 1970.
constexpr int64_t EpochOffsetSeconds = 11644473600;

constexpr int64_t Min64 = std::numeric_limits<int64_t>::min();
constexpr int64_t Max64 = std::numeric_limits<int64_t>::max();

// Stored timestamps are outside input: their sums saturate instead of wrapping around.
int64_t SaturatedAdd(int64_t a, int64_t b) {
    int64_t r;
    // A sum overflows only when both numbers have the same sign, so the sign of b tells which
    // limit was passed.
    if (__builtin_add_overflow(a, b, &r)) return b < 0 ? Min64 : Max64;
    return r;
}

int64_t CooldownEnd(int64_t start, int64_t cooldown) {
    int64_t span;
    if (__builtin_mul_overflow(cooldown, TimeManager::TicksPerSecond, &span))
        span = cooldown < 0 ? Min64 : Max64;
    return SaturatedAdd(start, span);
}

// Rounds down where plain division rounds toward zero: -1 by 10 gives -1, not 0, so negative ticks
// still fall on the earlier day.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

int64_t TimeManager::Now() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    int64_t ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    // Adding the zone's offset makes days change at local midnight; two hours east of UTC adds
    // 7200 seconds.
    return ticks + (EpochOffsetSeconds + local.tm_gmtoff) * TicksPerSecond;
}

bool TimeManager::OnCoolDown(int64_t start, int64_t cooldown) {
    return Now() < CooldownEnd(start, cooldown);
}

int TimeManager::RemainingCooldawn(int64_t start, int64_t cooldown) {
    int64_t now = Now();
    // The smallest 64-bit number has no positive counterpart, so the largest stands in for it.
    int64_t left = SaturatedAdd(CooldownEnd(start, cooldown), now == Min64 ? Max64 : -now);
    left /= TicksPerSecond;
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(left, lo, hi));
}

bool TimeManager::AnotherDay(int64_t start) {
    return FloorDiv(Now(), TicksPerDay) > FloorDiv(start, TicksPerDay);
}
