/*
 * Checks the clock and cooldown arithmetic of TimeManager, which works in ticks of local time.
 * Stamps are built relative to the current time, so the expected values leave room for the clock
 * moving on during a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <limits>

#include "game/core/profile/TimeManager.h"

namespace {

constexpr int64_t Second = TimeManager::TicksPerSecond;

TEST(TimeManagerTest, NowIsTheLocalClockAsAFileTime) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // File times count from 1601, which lies 11644473600 seconds before the Unix epoch; tm_gmtoff
    // shifts UTC to local time.
    int64_t expected = (static_cast<int64_t>(t) + 11644473600 + local.tm_gmtoff) * Second;
    EXPECT_NEAR(static_cast<double>(TimeManager::Now()), static_cast<double>(expected),
                2.0 * Second);
}

struct CooldownCase {
    double secondsBeforeEnd;
    int remaining;
    bool onCooldown;
};

TEST(TimeManagerTest, CooldownsCountWholeSecondsTowardZero) {
    const int64_t cooldown = 60;
    const CooldownCase cases[] = {
        {2.9, 2, true}, {59.5, 59, true}, {-0.5, 0, false}, {-1.5, -1, false}, {-90.5, -90, false},
    };
    for (const auto& c : cases) {
        // Puts the end of the cooldown secondsBeforeEnd from now: with 2.9 the start lies 57.1 s
        // back and 2 whole seconds remain. The fractions leave at least half a second before a
        // result would change.
        int64_t start = TimeManager::Now() - cooldown * Second +
                        static_cast<int64_t>(c.secondsBeforeEnd * Second);
        EXPECT_EQ(TimeManager::RemainingCooldawn(start, cooldown), c.remaining)
            << c.secondsBeforeEnd;
        EXPECT_EQ(TimeManager::OnCoolDown(start, cooldown), c.onCooldown) << c.secondsBeforeEnd;
    }
}

// Adding these values, or turning them into ticks, would overflow 64 bits, so the results must
// stop at the limits instead of wrapping round.
TEST(TimeManagerTest, StoredTimestampsOutOfRangeSaturate) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    EXPECT_TRUE(TimeManager::OnCoolDown(TimeManager::Now(), max));
    EXPECT_EQ(TimeManager::RemainingCooldawn(max, max), std::numeric_limits<int>::max());
    EXPECT_FALSE(TimeManager::OnCoolDown(min, min));
    EXPECT_EQ(TimeManager::RemainingCooldawn(min, -1), std::numeric_limits<int>::min());
}

TEST(TimeManagerTest, AnotherDayComparesLocalDates) {
    // Integer division drops the time of day, and since Now is local time the result is local
    // midnight.
    const int64_t midnight =
        TimeManager::Now() / TimeManager::TicksPerDay * TimeManager::TicksPerDay;
    struct Case {
        int64_t stamp;
        bool another;
    };
    // Only an earlier date counts as another day: a stamp from tomorrow gives false.
    const Case cases[] = {
        {midnight - 60 * Second, true},   // 23:59 yesterday
        {midnight + 60 * Second, false},  // 00:01 today
        {midnight, false},
        {0, true},
        {-Second, true},
        {midnight + TimeManager::TicksPerDay, false},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeManager::AnotherDay(c.stamp), c.another) << c.stamp;
}

}  // namespace
