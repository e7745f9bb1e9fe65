// Game time: frame and fixed step, time scale, unscaled and level time, frame count.
#pragma once

#include <cstdint>

namespace Engine {

class Time {
public:
    // Seconds of the current step: the fixed step inside FixedUpdate, the frame otherwise.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float FixedUnscaledDeltaTime();
    // Scaled game time since start; inside a fixed step, the time of that step.
    static float GetTime();
    static double TimeAsDouble();
    static float FixedTime();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static float TimeSinceLevelLoad();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int64_t FrameCount();
    static bool InFixedTimeStep();
};

// The state behind Time, advanced by the world's main loop.
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double levelLoadTime = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    // Scaled time owed to fixed steps, carried across frames.
    double fixedAccumulator = 0.0;
};

TimeState& CurrentTimeState();

}  // namespace Engine
