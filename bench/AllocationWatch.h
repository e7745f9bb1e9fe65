// Counts a benchmark's heap allocations while its timer runs and fails the benchmark when a path
// that must not allocate does. Include it in exactly one source of a benchmark program: it
// brings the counting allocator.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

namespace BenchAllocations {

// Counts allocations only while the benchmark's timer runs.
class AllocationWatch {
public:
    explicit AllocationWatch(benchmark::State& s) : state(s) {
        count = 0;
        counting = true;
    }
    ~AllocationWatch() { counting = false; }
    void Pause() {
        counting = false;
        state.PauseTiming();
    }
    void Resume() {
        state.ResumeTiming();
        counting = true;
    }
    void Report() {
        counting = false;
        const long n = count.load();
        state.counters["allocs/op"] =
            benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations);
        if (n > 0) state.SkipWithError("allocated on a path that must not allocate");
    }

private:
    benchmark::State& state;
};

}  // namespace BenchAllocations
