/*
 * Marks a test as ended before its listeners run, since they may read IsEnd.
 */
#include "game/core/quality/PerformanceTest.h"

namespace Game::GlobalComponent {

void PerformanceTest::CallEndTestingEvent(float result, PerformanceTest* test) {
    IsEnd = true;
    EndTestingEvent.Invoke(result, test);
}

}  // namespace Game::GlobalComponent
