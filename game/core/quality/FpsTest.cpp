/*
 * Counts Update calls until DetectingTime has run down, then reports the frame rate as a score;
 * Update does nothing until Init arms it.
 */
#include "game/core/quality/FpsTest.h"

#include "engine/core/Time.h"

namespace Game::GlobalComponent {

void FpsTest::Init() {
    isInit = true;
    timer = DetectingTime;
}

void FpsTest::Update() {
    if (!isInit) return;
    const float frameTime = Engine::Time::DeltaTime();
    timer -= frameTime;
    if (timer <= 0.0f) {
        isInit = false;
        absFps = fpsCounter / DetectingTime;
        EndTesting();
    }
    fps = 1.0f / frameTime;
    sumFps += fps;
    fpsCounter += 1.0f;
    absFps = sumFps / fpsCounter;
}

void FpsTest::EndTesting() {
    // With MaxFps at 58, 29 frames a second score 50, and a faster device can pass 100.
    Result = absFps * (100.0f / MaxFps);
    CallEndTestingEvent(Result, this);
}

}  // namespace Game::GlobalComponent
