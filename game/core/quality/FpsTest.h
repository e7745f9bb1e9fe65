// The frame-rate test of the device benchmark: frames drawn over its time; MaxFps frames per
// second score 100.
#pragma once

#include "game/core/quality/PerformanceTest.h"

namespace Game::GlobalComponent {

class FpsTest : public PerformanceTest {
public:
    float MaxFps = 58.0f;
    float timer = 0.0f;
    float sumFps = 0.0f;
    // Frames counted.
    float fpsCounter = 0.0f;
    // Rate of the last frame and the running mean.
    float fps = 0.0f;
    float absFps = 0.0f;
    bool isInit = false;

    void Init() override;
    void EndTesting() override;
    void Update() override;
};

}  // namespace Game::GlobalComponent
