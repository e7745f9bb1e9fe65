// Guards that put class-wide state back when a test ends, however it ends: a failed assertion
// leaves the test at once, and the next test must find the state as the run began.
#pragma once

#include <type_traits>
#include <utility>

namespace Testing {

// A class-wide variable; the second form also gives it a value for the test.
template <typename T>
class Restore {
public:
    explicit Restore(T& variable) : variable(variable), saved(variable) {}
    Restore(T& variable, T value) : Restore(variable) { variable = std::move(value); }
    ~Restore() { variable = std::move(saved); }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& variable;
    T saved;
};

// A setting behind a getter and a setter: the value the getter gives now is set again.
template <typename T, typename Set>
class RestoreSetting {
public:
    RestoreSetting(T value, Set set) : saved(std::move(value)), set(std::move(set)) {}
    ~RestoreSetting() { set(saved); }
    RestoreSetting(const RestoreSetting&) = delete;
    RestoreSetting& operator=(const RestoreSetting&) = delete;

private:
    T saved;
    Set set;
};

template <typename Get, typename Set>
[[nodiscard]] auto Restoring(Get get, Set set) {
    return RestoreSetting<std::decay_t<decltype(get())>, Set>(get(), std::move(set));
}

}  // namespace Testing
