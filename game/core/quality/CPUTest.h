// The processor test of the device benchmark: every fixed step starts a batch of regular
// expression tasks on the thread pool and times the step; the score falls 2 points per
// millisecond of the mean step time.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "game/core/quality/PerformanceTest.h"

namespace Game::GlobalComponent {

class CPUTest : public PerformanceTest {
public:
    // Iterations per step as a share of `count`.
    static constexpr float point = 0.27f;
    // The value `t` is reset to after reporting.
    float s = 0.0f;
    float count = 100.0f;
    // Start of the current step's work.
    std::chrono::steady_clock::time_point time;
    // Milliseconds of the current step's work, the mean of all steps and their extremes.
    double t = 0.0;
    double absLeadTime = 0.0;
    double minLeadTime = 10000.0;
    double maxLeadTime = 0.0;
    bool isInit = false;
    // Seconds left.
    float timer = 0.0f;
    // Every step time.
    std::vector<double> results;

    // What the workload reads: a DNA sequence in the FASTA layout (header lines, 60 letters a
    // line, ambiguity codes), a few hundred kilobytes, the same on every run, built once.
    static const std::string& SampleText();
    // The text in pieces, one per processor; the last piece takes the rest.
    static std::vector<std::string> Chunks(const std::string& sequence);
    // The number of matches of each of the nine variant patterns in the text.
    static std::array<int, 9> CountRegexes(const std::string& chunk);

    void Init() override;
    void EndTesting() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Tasks started and not yet finished.
    size_t TasksInFlight();

private:
    void StartTask();
    // Tells the tasks to stop after their current replacement and waits for them, so none
    // outlives the test or its scene.
    void StopTasks();

    std::shared_ptr<std::atomic<bool>> cancel;
    std::vector<std::future<size_t>> tasks;
};

}  // namespace Game::GlobalComponent
