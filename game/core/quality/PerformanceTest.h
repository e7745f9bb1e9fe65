// The base of the device benchmark's tests: each runs for a while, then reports a score on a
// scale where 100 is a good device.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game::GlobalComponent {

class PerformanceTest;

// A report: the score and the test that made it.
using CalcOfResults = Engine::Callback<float, PerformanceTest*>;

class PerformanceTest : public Engine::Component {
public:
    Engine::Event<float, PerformanceTest*> EndTestingEvent;
    // The test has reported.
    bool IsEnd = false;
    // The test runs but its score is not counted.
    bool IsNotReturnResults = false;
    // How long the test runs, in seconds.
    float DetectingTime = 0.0f;
    float Result = 0.0f;

    // Starts the test.
    virtual void Init() = 0;
    virtual float GetResult() const { return Result; }
    // Finishes the test and reports.
    virtual void EndTesting() = 0;

    void CallEndTestingEvent(float result, PerformanceTest* test);
};

}  // namespace Game::GlobalComponent
