/*
 * Tests a timer that calls back once per period while being advanced in fixed steps, and a counter
 * that tells the first fixed step of a frame from the later ones. The timer is driven by hand:
 * each step sets the world's delta time and calls ProceedOnFixedUpdate, and the callback records
 * the number of the step it fired on. Expected firings fit a countdown that is checked before the
 * step is taken off, so overshoot carries into the next period. The counter is tested inside real
 * frames, through a component's FixedUpdate.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/core/util/OneFrameFixedUpdate.h"
#include "game/core/util/SlowUpdateProc.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

class SlowUpdateProcTest : public Testing::WorldTest {
protected:
    // Advances the timer by the given steps; `current` is the 1-based number of the step.
    void Drive(SlowUpdateProc& timer, const std::vector<float>& steps) {
        for (size_t i = 0; i < steps.size(); ++i) {
            world.GetTimeState().deltaTime = steps[i];
            current = static_cast<int>(i) + 1;
            timer.ProceedOnFixedUpdate();
        }
    }
    int current = 0;
};

std::vector<float> Repeat(float step, int count) {
    return std::vector<float>(count, step);
}

struct GridCase {
    const char* name;
    float period;
    std::vector<float> steps;
    std::vector<int> firings;
};

TEST_F(SlowUpdateProcTest, FiresOnTheStepGridWithoutDrift) {
    std::vector<float> withLongStep = Repeat(0.25f, 14);
    withLongStep[5] = 3.0f;  // the 6th step is longer than the period
    // With quarter steps, 0.75 remains after step 5, and the long step 6 takes it to -2.25. Steps
    // 7 to 10 each fire once and add a period back, leaving 0.75, so the next firing is at step
    // 14.
    const GridCase cases[] = {
        {"quarter steps fire every 4th step", 1.0f, Repeat(0.25f, 13), {1, 5, 9, 13}},
        {"steps longer than the period fire every call", 0.5f, Repeat(1.0f, 4), {1, 2, 3, 4}},
        {"a long step is caught up one firing per call",
         1.0f,
         withLongStep,
         {1, 5, 7, 8, 9, 10, 14}},
        {"a zero step never counts down", 1.0f, Repeat(0.0f, 5), {1}},
    };
    for (const GridCase& c : cases) {
        std::vector<int> fired;
        SlowUpdateProc timer([&] { fired.push_back(current); }, c.period);
        Drive(timer, c.steps);
        EXPECT_EQ(fired, c.firings) << c.name;
    }
}

// Carrying the overshoot mixes short and long gaps: a period of 1 with steps of 0.3 gives about
// 3000 * 0.3 = 900 firings. Restarting a full period at each firing would wait 4 steps every time
// and reach only 750.
TEST_F(SlowUpdateProcTest, StepsThatDoNotDivideThePeriodAverageOneFiringPerPeriod) {
    struct Case {
        float period, step;
        int low, high;  // the neighbouring whole numbers of steps per period
    };
    for (const Case& c :
         {Case{1.0f, 0.3f, 3, 4}, Case{0.6f, 0.25f, 2, 3}, Case{2.0f, 0.7f, 2, 3}}) {
        std::vector<int> fired;
        SlowUpdateProc timer([&] { fired.push_back(current); }, c.period);
        const int steps = 3000;
        Drive(timer, Repeat(c.step, steps));
        for (size_t i = 1; i < fired.size(); ++i) {
            const int gap = fired[i] - fired[i - 1];
            ASSERT_TRUE(gap == c.low || gap == c.high)
                << "period " << c.period << " step " << c.step << ": gap " << gap;
        }
        const float expected = steps * c.step / c.period;
        EXPECT_NEAR(static_cast<float>(fired.size()), expected, 1.5f)
            << "period " << c.period << " step " << c.step;
    }
}

TEST_F(SlowUpdateProcTest, APeriodChangedInTheCallbackTimesTheNextInterval) {
    std::vector<int> fired;
    // The callback needs the timer that is built from it, so the pointer is filled in afterwards.
    // That is early enough, as the callback first runs in Drive.
    SlowUpdateProc* self = nullptr;
    SlowUpdateProc timer(
        [&] {
            fired.push_back(current);
            self->SetUpdateTime(0.5f);
        },
        1.0f);
    self = &timer;
    Drive(timer, Repeat(0.25f, 8));
    EXPECT_EQ(fired, (std::vector<int>{1, 3, 5, 7}));
}

// A throw must leave the countdown as it was. Step 2 then fires and the next follows four steps
// later, at 6; had the failed call still taken off its 0.25, it would come at 5.
TEST_F(SlowUpdateProcTest, AFailingCallbackIsCalledAgainAtTheNextStep) {
    std::vector<int> fired;
    int calls = 0;
    SlowUpdateProc timer(
        [&] {
            ++calls;
            if (calls == 1) throw std::runtime_error("not yet");
            fired.push_back(current);
        },
        1.0f);
    world.GetTimeState().deltaTime = 0.25f;
    current = 1;
    EXPECT_THROW(timer.ProceedOnFixedUpdate(), std::runtime_error);
    std::vector<float> rest = Repeat(0.25f, 5);
    for (size_t i = 0; i < rest.size(); ++i) {
        current = static_cast<int>(i) + 2;
        timer.ProceedOnFixedUpdate();
    }
    EXPECT_EQ(fired, (std::vector<int>{2, 6}));
}

TEST_F(SlowUpdateProcTest, DeltaTimeInsideTheCallbackIsTheTimeSinceThePreviousCall) {
    std::vector<float> seen;
    SlowUpdateProc* self = nullptr;
    SlowUpdateProc timer([&] { seen.push_back(self->DeltaTime()); }, 1.0f);
    self = &timer;
    Drive(timer, Repeat(0.3f, 9));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], 1.0f) << "the first call counts a whole period";
    EXPECT_NEAR(seen[1], 1.2f, 1e-5f) << "4 steps of 0.3";
    EXPECT_NEAR(seen[2], 1.1f, 1e-5f) << "3 steps of 0.3 plus the previous overshoot of 0.2";
}

// ---------------------------------------------------------------------------------------------

struct FrameProbe : Component {
    OneFrameFixedUpdate counter;
    OneFrameFixedUpdate plain;
    std::vector<bool> same;
    std::vector<bool> plainSame;
    void FixedUpdate() override {
        same.push_back(counter.IsSameFrameCountFrame());
        plainSame.push_back(plain.IsSameFrame());
    }
};

TEST_F(SlowUpdateProcTest, OneFrameFixedUpdateTellsTheFirstCallOfEachFrame) {
    auto* probe = SceneObject::Create("probe")->AddComponent<FrameProbe>();
    // This frame only gets the component going; its entries are cleared so that the indexes below
    // count from the frame of five steps.
    Frames(1, 0.02f);  // starts the component
    probe->same.clear();
    probe->plainSame.clear();

    Frames(1, 0.1f);  // five fixed steps in one frame
    const std::vector<bool> firstFrame{false, true, true, true, true};
    EXPECT_EQ(probe->same, firstFrame);
    EXPECT_EQ(probe->plainSame, firstFrame);
    EXPECT_EQ(probe->counter.FixedCounts(), 5);
    EXPECT_EQ(probe->plain.FixedCounts(), 1) << "only the counting form counts";

    // 0.04 s holds two fixed steps, which land at indexes 5 and 6 after the five before. The count
    // is 2 rather than 7 because it restarts with the frame.
    Frames(1, 0.04f);
    EXPECT_EQ(probe->same.size(), 7u);
    EXPECT_FALSE(probe->same[5]) << "a new frame starts a new count";
    EXPECT_TRUE(probe->same[6]);
    EXPECT_EQ(probe->counter.FixedCounts(), 2);
}

}  // namespace
