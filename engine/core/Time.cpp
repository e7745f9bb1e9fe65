/*
 * Answers time queries from the current world's TimeState, or from a static fallback when there is
 * no world. Several getters switch on inFixedStep, so the same call gives step values inside a
 * fixed step and frame values outside it. The setters write to whichever state is current at that
 * moment.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace Engine {

namespace {
// Time reads work with no world too (tools, early start-up).
TimeState& State() {
    static TimeState fallback;
    World* w = World::CurrentOrNull();
    return w ? w->GetTimeState() : fallback;
}
}  // namespace

TimeState& CurrentTimeState() { return State(); }

float Time::DeltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::UnscaledDeltaTime() {
    auto& s = State();
    // Undoes the time scale: a step of 0.02 at scale 0.5 spans 0.04 real seconds. At scale 0 the
    // result is 0 instead of a division by zero.
    if (s.inFixedStep) return s.timeScale > 0.0f ? s.fixedDeltaTime / s.timeScale : 0.0f;
    return s.unscaledDeltaTime;
}
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) State().fixedDeltaTime = seconds;
}
float Time::FixedUnscaledDeltaTime() {
    auto& s = State();
    // At scale 0 this falls back to the plain step length, unlike UnscaledDeltaTime, which gives 0
    // in a step.
    return s.timeScale > 0.0f ? s.fixedDeltaTime / s.timeScale : s.fixedDeltaTime;
}
float Time::GetTime() {
    auto& s = State();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
double Time::TimeAsDouble() {
    auto& s = State();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::FixedTime() { return static_cast<float>(State().fixedTime); }
float Time::UnscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(State().realtime); }
float Time::TimeSinceLevelLoad() {
    auto& s = State();
    // Subtracts in double and narrows last, so a short time since loading stays precise after a
    // long run.
    return static_cast<float>((s.inFixedStep ? s.fixedTime : s.time) - s.levelLoadTime);
}
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) State().maximumDeltaTime = seconds;
}
int64_t Time::FrameCount() { return State().frameCount; }
bool Time::InFixedTimeStep() { return State().inFixedStep; }

}  // namespace Engine
