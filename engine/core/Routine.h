// Routines: sequences that resume on later frames, written as C++20 coroutines.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);
//       co_await NextFrame();
//       co_await Other();          // runs a routine to its end
//   }
//   StartRoutine(Blink());
//
// Routines run on a component. A routine body that is a member function may use `this`;
// lambdas must not capture locals by reference.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

struct RoutineEntry;

// What a suspended routine waits for.
enum class RoutineWait : uint8_t {
    None,
    NextFrame,
    FixedStep,
    ScaledTime,
    RealTime,
    Until,
    While,
    // After the frame is drawn: the end of this frame, or of the next when asked for there.
    EndOfFrame,
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        RoutineWait kind;
        double amount;
        std::function<bool()> condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h);
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume() const {
            if (child && child.promise().exception)
                std::rethrow_exception(child.promise().exception);
        }
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            if (auto parent = h.promise().parent) return parent;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        // Frames come from free lists by size, so that routines started every frame (a
        // delayed return to the pool for each sound) allocate nothing once the game is warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds w) {
            return {RoutineWait::ScaledTime, w.seconds, {}};
        }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) {
            return {RoutineWait::RealTime, w.seconds, {}};
        }
        WaitAwaiter await_transform(NextFrame) { return {RoutineWait::NextFrame, 0, {}}; }
        WaitAwaiter await_transform(WaitForEndOfFrame) { return {RoutineWait::EndOfFrame, 0, {}}; }
        WaitAwaiter await_transform(WaitForFixedUpdate) { return {RoutineWait::FixedStep, 0, {}}; }
        WaitAwaiter await_transform(WaitUntil w) {
            return {RoutineWait::Until, 0, std::move(w.condition)};
        }
        WaitAwaiter await_transform(WaitWhile w) {
            return {RoutineWait::While, 0, std::move(w.condition)};
        }
        ChildAwaiter await_transform(Routine&& child) { return {child.handle}; }
        ChildAwaiter await_transform(Routine& child) { return {child.handle}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle, nullptr); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = nullptr;
    }
    Handle handle;
};

}  // namespace Engine
