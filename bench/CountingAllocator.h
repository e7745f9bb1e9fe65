// Counts the program's heap allocations, so benchmarks can show that a warm hot path makes
// none. Include it in exactly one source of a benchmark program: it replaces the global
// allocation functions of that program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace BenchAllocations {
// Whether allocations are being counted; on unless a benchmark switches it off around set-up.
inline std::atomic<bool> counting{true};
inline std::atomic<long> count{0};
}  // namespace BenchAllocations

// The replacements pair malloc with free themselves; the compiler cannot see that. Kept out of
// line so that it does not pair a new-expression with the free() inside.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (BenchAllocations::counting.load(std::memory_order_relaxed))
        BenchAllocations::count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
