/*
 * Keeps stopwatches by name in one shared table. Start resets and runs an entry, Stop freezes its
 * time, and GetResults reads them all without stopping any.
 */
#include "game/camera/utils/Profiler.h"

namespace Game::Character::Utils {

namespace {
using Clock = std::chrono::steady_clock;
}

GlobalComponent::Dictionary<std::string, Profiler::Stopwatch>& Profiler::timeSegments() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static GlobalComponent::Dictionary<std::string, Stopwatch> segments;
    return segments;
}

void Profiler::Start(std::string_view key) {
    const std::string name(key);
    Stopwatch& w = timeSegments()[name];
    w.elapsed = {};
    w.running = true;
    // The clock is read last, so finding or adding the entry is not measured.
    w.started = Clock::now();
}

void Profiler::Stop(std::string_view key) {
    // An unknown or already stopped key is ignored.
    if (Stopwatch* w = timeSegments().Find(std::string(key)); w && w->running) {
        w->elapsed += Clock::now() - w->started;
        w->running = false;
    }
}

std::vector<std::string> Profiler::GetResults() {
    std::vector<std::string> lines;
    // One reading serves all running entries, so their times end at the same moment.
    const Clock::time_point now = Clock::now();
    for (const auto& [key, w] : timeSegments()) {
        const Clock::duration d = w.running ? w.elapsed + (now - w.started) : w.elapsed;
        // Both figures give the whole duration, rounded down: 1999 microseconds print as 1 [ms] |
        // 1999 [us].
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
        lines.push_back(key + " " + std::to_string(ms) + " [ms] | " + std::to_string(us) + " [us]");
    }
    return lines;
}

bool Profiler::Empty() {
    return timeSegments().Empty();
}

void Profiler::Clear() {
    timeSegments().Clear();
}

}  // namespace Game::Character::Utils
