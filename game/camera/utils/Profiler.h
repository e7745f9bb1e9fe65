// Named stopwatches for timing sections of the camera code; the active mode draws the results.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/serialization/Dictionary.h"

namespace Game::Character::Utils {

class Profiler {
public:
    // Restarts the named stopwatch, or creates it running.
    static void Start(std::string_view key);
    static void Stop(std::string_view key);
    // One line per section: "<key> <ms> [ms] | <us> [us]".
    static std::vector<std::string> GetResults();
    static bool Empty();
    static void Clear();

private:
    struct Stopwatch {
        std::chrono::steady_clock::time_point started{};
        std::chrono::steady_clock::duration elapsed{};
        bool running = false;
    };
    static GlobalComponent::Dictionary<std::string, Stopwatch>& timeSegments();
};

}  // namespace Game::Character::Utils
