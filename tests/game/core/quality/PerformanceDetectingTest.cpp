/*
 * Checks the benchmark that picks a quality preset, and the single tests it runs. Benchmark wires
 * a PerformanceDetecting to its panel, loaders and progress display, and scripted tests feed it
 * chosen scores so that grouping, averaging and the final choice can be followed step by step. The
 * CPU, frame rate and instantiation tests are then run on their own, with their scores caught
 * through EndTestingEvent. Simulated frames drive all of it, so the durations depend on the fixed
 * step that SetUp chooses.
 */
#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/ThreadPool.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/flow/LoadSceneController.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/quality/CPUTest.h"
#include "game/core/quality/FpsTest.h"
#include "game/core/quality/InstantiateTest.h"
#include "game/core/quality/PerformanceDetecting.h"
#include "game/core/quality/QualityManager.h"
#include "game/core/quality/Variants.h"
#include "support/Restore.h"
#include "tests/game/core/profile/ProfileFixture.h"

using namespace Engine;
using Game::GlobalComponent::CPUTest;
using Game::GlobalComponent::FpsTest;
using Game::GlobalComponent::InstantiateTest;
using Game::GlobalComponent::PerformanceDetecting;
using Game::GlobalComponent::PerformanceTest;
using Game::GlobalComponent::Quality::QualityManager;

namespace {

// A test that reports the score it is told to, when it is told to.
class ScriptedTest : public PerformanceTest {
public:
    // Shows whether and how often the benchmark started this test.
    int inits = 0;
    void Init() override { ++inits; }
    void EndTesting() override { CallEndTestingEvent(Result, this); }
    void Report(float score) {
        // The score must be in place before EndTesting, which passes Result on to the listeners.
        Result = score;
        EndTesting();
    }
};

bool Detected() {
    // A missing entry reads as false, so a cleared profile counts as not detected.
    return BaseProfile::ResolveValue("PerformanceDetected", false);
}

class PerformanceDetectingTest : public Testing::ProfileWorldTest {
protected:
    // The step counts below rely on this value: 1000 fixed steps make 20 seconds.
    void SetUp() override { Time::SetFixedDeltaTime(0.02f); }
    // Both settings are global and would otherwise carry over into later tests.
    void TearDown() override {
        SystemInfo::OverrideSystemMemorySize(0);
        QualitySettings::Reset();
    }

    ScriptedTest* Scripted(float detectingTime = 1.0f, bool notCounted = false) {
        ScriptedTest* t = SceneObject::Create("Scripted")->AddComponent<ScriptedTest>();
        t->DetectingTime = detectingTime;
        t->IsNotReturnResults = notCounted;
        return t;
    }
    // The benchmark with its panel, loaders and progress display; it starts in the next frame.
    PerformanceDetecting& Benchmark(std::vector<std::vector<PerformanceTest*>> groups) {
        SceneObject* o = SceneObject::Create("PerformanceDetecting");
        // The object stays inactive until every field is set, so that the component can't start
        // with half of its references missing.
        o->SetActive(false);
        detecting = o->AddComponent<PerformanceDetecting>();
        for (auto& group : groups) {
            PerformanceDetecting::TestGroup g;
            for (PerformanceTest* t : group) g.PerformanceTests.emplace_back(t);
            detecting->TestGroups.push_back(std::move(g));
        }
        panel = SceneObject::Create("ResultPanel");
        // Starts hidden, so an active panel means that the benchmark opened it.
        panel->SetActive(false);
        detecting->ResultPanel = panel;
        menuLoader = SceneObject::Create("MenuLoader")->AddComponent<LoadSceneController>();
        // Long enough that the load never happens inside a test: asking for it is what counts.
        menuLoader->Delay = 1000.0f;
        detecting->MainMenuLoader = menuLoader;
        bonusLoader = SceneObject::Create("BonusLoader")->AddComponent<LoadSceneController>();
        bonusLoader->Delay = 1000.0f;
        detecting->BonusGameLoader = bonusLoader;
        bar = SceneObject::Create("ProgressBar")->AddComponent<Slider>();
        detecting->ProgressBar = bar;
        text = SceneObject::Create("ProgressText")->AddComponent<Text>();
        detecting->ProgressText = text;
        memory = SceneObject::Create("Memory")->AddComponent<Text>();
        detecting->Test = memory;
        o->SetActive(true);
        return *detecting;
    }
    // The loader's long delay keeps the call pending, so a request for the menu can be seen
    // without a scene being loaded.
    bool MenuAsked() const { return menuLoader->IsInvoking("DelayLoad"); }

    PerformanceDetecting* detecting = nullptr;
    SceneObject* panel = nullptr;
    LoadSceneController* menuLoader = nullptr;
    LoadSceneController* bonusLoader = nullptr;
    Slider* bar = nullptr;
    Text* text = nullptr;
    Text* memory = nullptr;
};

// A score must exceed a threshold to earn its preset: 95.01 gives level 9, but exactly 95 gives 8.
// At 20 or below the lowest preset is stored, the flag stays unset and the panel opens instead of
// the menu. NaN fails every comparison and so ends the same way.
TEST_F(PerformanceDetectingTest, ScoresPickPresetsByStrictComparisonAndLowScoresShowThePanel) {
    struct Case {
        float score;
        int level;
        int farClip;
        bool detected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {100.0f, 9, 650, true}, {95.01f, 9, 650, true}, {95.0f, 8, 450, true},
        {70.5f, 8, 450, true},  {70.0f, 7, 250, true},  {50.5f, 7, 250, true},
        {50.0f, 6, 50, true},   {20.5f, 6, 50, true},   {20.0f, 6, 50, false},
        {-30.0f, 6, 50, false}, {nan, 6, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        BaseProfile::ClearProfile();
        // Each case begins at level 9, so for the lower presets the last check can tell a stored
        // level from an applied one.
        QualityManager::ChangeQuality(9, false);
        PerformanceDetecting& benchmark = Benchmark({});
        // Called directly and with no frame run, so only the choice by score is under test, not
        // the running of groups.
        benchmark.Conclude(c.score);
        EXPECT_TRUE(benchmark.Concluded());
        EXPECT_EQ(QualityManager::QualityLevel(), c.level);
        EXPECT_EQ(QualityManager::FarClipPlane(), c.farClip);
        EXPECT_EQ(Detected(), c.detected);
        EXPECT_EQ(panel->ActiveSelf(), !c.detected);
        EXPECT_EQ(MenuAsked(), c.detected);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 9) << "the preset is stored, not applied";
    }
}

TEST_F(PerformanceDetectingTest, TooLittleMemoryRunsNoTestAndStoresLowBehindThePanel) {
    struct Case {
        int megabytes;
        bool tested;
    };
    // The limit is 600 MB inclusive: 599 ends the benchmark before any test starts, while 600 lets
    // it run.
    for (Case c : {Case{599, false}, Case{600, true}, Case{16000, true}}) {
        SCOPED_TRACE(c.megabytes);
        BaseProfile::ClearProfile();
        SystemInfo::OverrideSystemMemorySize(c.megabytes);
        ScriptedTest* test = Scripted();
        PerformanceDetecting& benchmark = Benchmark({{test}});
        Frames(1);
        EXPECT_EQ(memory->GetText(), std::to_string(c.megabytes));
        EXPECT_EQ(test->inits, c.tested ? 1 : 0);
        EXPECT_EQ(benchmark.Concluded(), !c.tested);
        EXPECT_EQ(panel->ActiveSelf(), !c.tested);
        // Level 6 and clip distance 50 are also what the tested cases read, as no score has come
        // in yet.
        EXPECT_EQ(QualityManager::QualityLevel(), 6);
        EXPECT_EQ(QualityManager::FarClipPlane(), 50);
        EXPECT_FALSE(Detected());
        EXPECT_EQ(benchmark.MinimumRequirements(), !c.tested);
    }
}

TEST_F(PerformanceDetectingTest, GroupsRunOneAfterAnotherAndTheMeanPicksThePreset) {
    ScriptedTest* a = Scripted();
    ScriptedTest* b = Scripted();
    ScriptedTest* c = Scripted();
    PerformanceDetecting& benchmark = Benchmark({{a, b}, {c}});
    Frames(1);
    // The first group always starts: an empty mean is not below the threshold.
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(b->inits, 1);
    EXPECT_EQ(c->inits, 0);
    a->Report(90.0f);
    // One score of 90 is recorded, but b from the same group has not reported yet.
    EXPECT_EQ(c->inits, 0) << "the group waits for all its tests";
    b->Report(100.0f);
    EXPECT_EQ(c->inits, 1);
    EXPECT_EQ(benchmark.CurrentGroup(), 1);
    c->Report(98.0f);
    EXPECT_TRUE(benchmark.Concluded());
    // (90 + 100 + 98) / 3 = 96, which is above 95 and so picks level 9.
    EXPECT_FLOAT_EQ(benchmark.CalcResult(), 96.0f);
    EXPECT_EQ(QualityManager::QualityLevel(), 9);
    EXPECT_TRUE(Detected());
    EXPECT_TRUE(MenuAsked());
}

// The mean is checked after each score, not just at the end of a group. With 30 as the only score
// it ends the run; had the late 100 been counted too, the mean would be 65 and the preset a better
// one.
TEST_F(PerformanceDetectingTest, AMeanBelowMidEndsTheRunAtOnceAndLateScoresAreIgnored) {
    ScriptedTest* a = Scripted();
    ScriptedTest* b = Scripted();
    ScriptedTest* c = Scripted();
    PerformanceDetecting& benchmark = Benchmark({{a, b}, {c}});
    Frames(1);
    a->Report(30.0f);
    EXPECT_TRUE(benchmark.Concluded()) << "b is still running";
    EXPECT_EQ(c->inits, 0);
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_TRUE(Detected()) << "30 is above the Low threshold";
    b->Report(100.0f);
    EXPECT_EQ(benchmark.RecordedScores(), 1u);
    EXPECT_FLOAT_EQ(benchmark.CalcResult(), 30.0f);
}

// Scores of tests marked IsNotReturnResults are not recorded, so the mean stays NaN. That lets the
// next group start, since NaN is not below the threshold, but in the end it is above no threshold
// either and leads to the panel.
TEST_F(PerformanceDetectingTest, UncountedTestsLeaveAnEmptyMeanThatEndsAtThePanel) {
    ScriptedTest* a = Scripted(1.0f, true);
    ScriptedTest* b = Scripted(1.0f, true);
    PerformanceDetecting& benchmark = Benchmark({{a}, {b}});
    Frames(1);
    a->Report(100.0f);
    EXPECT_EQ(b->inits, 1) << "NaN is not below the threshold either";
    b->Report(100.0f);
    EXPECT_TRUE(benchmark.Concluded());
    EXPECT_TRUE(std::isnan(benchmark.CalcResult()));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(Detected());

    // The panel's buttons: playing anyway stores the flag, the bonus game does not.
    benchmark.PlayBonusGame();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(Detected());
    EXPECT_TRUE(bonusLoader->IsInvoking("DelayLoad"));
    EXPECT_FALSE(MenuAsked());
    benchmark.PlayAnyway();
    EXPECT_TRUE(Detected());
    EXPECT_TRUE(MenuAsked());
}

TEST_F(PerformanceDetectingTest, ProgressIsAWholePercentOfTheLongestTestsPerGroup) {
    // Groups take the longest test of each: 12 + 8 seconds.
    PerformanceDetecting& benchmark =
        Benchmark({{Scripted(12.0f), Scripted(3.0f)}, {Scripted(8.0f)}});
    Frames(1);
    EXPECT_EQ(bar->MaxValue(), 20.0f);
    struct Step {
        int fixedSteps;  // since the start
        const char* text;
    };
    // The groups last 20 s together, or 1000 fixed steps. After 379 steps 7.58 s have passed,
    // which is 37.9 percent and shows as 37, and 999 steps still show 99. Past the end the text
    // stays at 100.
    const Step steps[] = {{1, "0%"},    {379, "37%"},   {500, "50%"},
                          {999, "99%"}, {1000, "100%"}, {1010, "100%"}};
    // Steps are counted from here because a frame need not contain exactly one fixed step.
    const int64_t start = world.FixedStepCount();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.fixedSteps);
        while (world.FixedStepCount() - start < s.fixedSteps) Frames(1, 0.02f);
        EXPECT_EQ(text->GetText(), s.text);
    }
    EXPECT_EQ(bar->Value(), 20.0f);
    EXPECT_FALSE(bar->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(benchmark.Concluded()) << "the tests have not reported";
}

class CPUTestTest : public PerformanceDetectingTest {};

TEST_F(CPUTestTest, TheSampleIsAFastaTextOfAFewHundredKilobytesBuiltOnce) {
    const std::string& sample = CPUTest::SampleText();
    // Equal addresses show that the second call returns the same string instead of building it
    // again.
    EXPECT_EQ(&sample, &CPUTest::SampleText());
    EXPECT_GT(sample.size(), 200u * 1024u);
    EXPECT_LT(sample.size(), 400u * 1024u);
    EXPECT_EQ(sample.rfind(">ONE", 0), 0u);
    EXPECT_NE(sample.find("\n>TWO"), std::string::npos);
    EXPECT_NE(sample.find("\n>THREE"), std::string::npos);
    // Sequence lines hold 60 letters.
    size_t second = sample.find('\n') + 1;
    EXPECT_EQ(sample.find('\n', second) - second, 60u);

    // Every variant pattern occurs, and the chunks cover the text exactly.
    std::array<int, 9> counts = CPUTest::CountRegexes(sample);
    for (int n : counts) EXPECT_GT(n, 0);
    std::vector<std::string> chunks;
    {
        // 0: the machine's own count again.
        auto processors = Testing::Restoring([] { return 0; }, SystemInfo::OverrideProcessorCount);
        // The number of chunks follows the processor count, so it is fixed here to make the result
        // independent of the machine. The guard above undoes this at the end of the block.
        SystemInfo::OverrideProcessorCount(7);
        chunks = CPUTest::Chunks(sample);
    }
    ASSERT_EQ(chunks.size(), 7u);
    std::string joined;
    for (const std::string& c : chunks) joined += c;
    EXPECT_EQ(joined, sample);
    // With a size that doesn't divide evenly, the last chunk may be longer than the first but not
    // shorter.
    EXPECT_GE(chunks.back().size(), chunks.front().size());
}

TEST_F(CPUTestTest, ScoresTwoPointsLessPerMillisecondAndLeavesNoTaskOrInputBehind) {
    // Something waits on the process input: the test must neither block on it nor consume it.
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    // Keeps the real input open under another number, so that it can be put back after the run.
    const int savedStdin = dup(STDIN_FILENO);
    ASSERT_GE(savedStdin, 0);
    ASSERT_EQ(dup2(input[0], STDIN_FILENO), STDIN_FILENO);
    const char waiting[] = ">untouched\nacgt\n";
    // The terminating null of the array is not written, hence the size less one here and in the
    // checks.
    ASSERT_EQ(write(input[1], waiting, sizeof waiting - 1),
              static_cast<ssize_t>(sizeof waiting - 1));

    CPUTest* cpu = SceneObject::Create("CPUTest")->AddComponent<CPUTest>();
    // Runs out in the fifth fixed step, as four steps reach only 0.08 s; this matches the five
    // results expected below.
    cpu->DetectingTime = 0.09f;
    float reported = -1000.0f;
    cpu->EndTestingEvent.Add([&](float score, PerformanceTest* test) {
        reported = score;
        EXPECT_EQ(test, cpu);
        EXPECT_EQ(cpu->TasksInFlight(), 0u) << "every task ended before the report";
    });
    cpu->Init();
    for (int i = 0; i < 20 && !cpu->IsEnd; ++i) Frames(1, 0.02f);

    int unread = 0;
    // Asks how many bytes still wait in the pipe, which has to happen while the pipe is still the
    // input. An unchanged count means that nothing was read.
    ioctl(STDIN_FILENO, FIONREAD, &unread);
    // The input is restored before the next ASSERT, which would leave the test early on failure
    // and keep the pipe in place for later tests.
    dup2(savedStdin, STDIN_FILENO);
    close(savedStdin);
    close(input[0]);
    close(input[1]);
    EXPECT_EQ(unread, static_cast<int>(sizeof waiting - 1));

    ASSERT_TRUE(cpu->IsEnd);
    EXPECT_FALSE(cpu->isInit);
    EXPECT_EQ(cpu->results.size(), 5u);
    double sum = 0.0;
    for (double t : cpu->results) {
        EXPECT_GE(t, cpu->minLeadTime);
        EXPECT_LE(t, cpu->maxLeadTime);
        sum += t;
    }
    EXPECT_DOUBLE_EQ(cpu->absLeadTime, sum / 5.0);
    // The score falls by two points per millisecond of mean time: a mean of 12 ms gives 76, and 50
    // ms gives 0.
    EXPECT_FLOAT_EQ(reported, static_cast<float>(100.0 - 2.0 * cpu->absLeadTime));
    EXPECT_EQ(cpu->t, 0.0) << "reset to s after reporting";
    EXPECT_EQ(ThreadPool::Shared().Pending(), 0u);
}

TEST_F(CPUTestTest, ATestDestroyedWhileRunningWaitsForItsTasks) {
    CPUTest* cpu = SceneObject::Create("CPUTest")->AddComponent<CPUTest>();
    // Far longer than the three frames run below, so the test is surely still going when it is
    // destroyed.
    cpu->DetectingTime = 100.0f;
    cpu->Init();
    Frames(3, 0.02f);
    EXPECT_FALSE(cpu->IsEnd);
    EXPECT_GT(cpu->TasksInFlight(), 0u) << "the pool has more work than it can finish at once";
    DestroyImmediate(&cpu->GetSceneObject());
    // The pool is shared and outlives the component, so the destruction itself must wait until no
    // task is left.
    EXPECT_EQ(ThreadPool::Shared().Pending(), 0u);
}

TEST_F(PerformanceDetectingTest, FrameRateScoresAgainstMaxFps) {
    struct Case {
        float frameSeconds;
        float maxFps;
        float expected;
    };
    // The score is the frame rate as a percentage of MaxFps: 29 of 58 gives 50. It is not capped,
    // so 60 frames per second against 30 gives 200.
    const Case cases[] = {
        {1.0f / 58.0f, 58.0f, 100.0f},
        {1.0f / 29.0f, 58.0f, 50.0f},
        {1.0f / 60.0f, 30.0f, 200.0f},
        {1.0f / 10.0f, 58.0f, 17.24f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        FpsTest* fps = SceneObject::Create("FpsTest")->AddComponent<FpsTest>();
        fps->DetectingTime = 2.0f;
        fps->MaxFps = c.maxFps;
        float reported = -1.0f;
        fps->EndTestingEvent.Add([&](float score, PerformanceTest*) { reported = score; });
        fps->Init();
        // Two seconds' worth of frames, plus three so that rounding can't leave the test
        // unfinished.
        Frames(static_cast<int>(2.0f / c.frameSeconds) + 3, c.frameSeconds);
        ASSERT_TRUE(fps->IsEnd);
        // The frames counted over the test's time, give or take the last one.
        EXPECT_NEAR(reported, c.expected, 100.0f / c.maxFps / fps->DetectingTime + 0.05f);
        EXPECT_FLOAT_EQ(reported, fps->Result);
        // Removes this test before the next case creates its own.
        DestroyImmediate(&fps->GetSceneObject());
    }
}

// Uneven frames tell the score apart from an average of per-frame rates: a long frame costs
// its whole length. Alternating 1/120 s and 1/20 s frames give 2 frames per 7/120 s, about
// 34.3 per second, where the per-frame rates would average 70.
TEST_F(PerformanceDetectingTest, FrameRateCountsFramesOverTheTestsTime) {
    FpsTest* fps = SceneObject::Create("FpsTest")->AddComponent<FpsTest>();
    fps->DetectingTime = 2.0f;
    fps->MaxFps = 58.0f;
    fps->Init();
    // Eighty frames last 40 x 7/120 s, about 2.33 s, which is enough to pass the 2 s of the test.
    for (int i = 0; i < 80 && !fps->IsEnd; ++i)
        Frames(1, i % 2 == 0 ? 1.0f / 120.0f : 1.0f / 20.0f);
    ASSERT_TRUE(fps->IsEnd);
    // 34.3 frames per second against 58 score about 59; an average of per-frame rates would give
    // about 121, far outside the tolerance.
    EXPECT_NEAR(fps->Result, 240.0f / 7.0f * 100.0f / 58.0f, 100.0f / 58.0f / 2.0f + 0.05f);
}

class InstantiateTestTest : public PerformanceDetectingTest {
protected:
    void SetUp() override {
        // The base class sets the fixed step, on which the creation counts below depend.
        PerformanceDetectingTest::SetUp();
        // The template adds nothing to its object, since only creation and position matter here.
        Template::Register("BenchmarkBox", [](SceneObject&) {});
        for (float x : {-5.0f, 5.0f}) {
            SceneObject* p = SceneObject::Create("Point");
            p->GetTransform().SetPosition({x, 0.0f, 3.0f});
            points.emplace_back(&p->GetTransform());
        }
    }
    InstantiateTest* Make(float objects, float keep) {
        InstantiateTest* test =
            SceneObject::Create("InstantiateTest")->AddComponent<InstantiateTest>();
        test->DetectingTime = 1.0f;
        // Together with DetectingTime this sets the pace: 100 objects in 1 s are one every 10 ms.
        test->InstantiateObjectsCount = objects;
        test->MaxObjectOnScene = keep;
        // The score starts at 100 and is reported unchanged unless a creation fails.
        test->Result = 100.0f;
        return test;
    }
    std::vector<Ref<Transform>> points;
};

TEST_F(InstantiateTestTest, CreatesAtThePointsKeepsTheNewestAndReportsItsStartScore) {
    InstantiateTest* test = Make(100.0f, 10.0f);
    test->InstantiatePoints = points;
    test->InstantiateObjects.emplace_back(Template::Get("BenchmarkBox"));
    Frames(5, 0.02f);
    EXPECT_EQ(test->count, 0) << "nothing is created before the test starts";
    float reported = -1.0f;
    test->EndTestingEvent.Add([&](float score, PerformanceTest*) { reported = score; });
    test->Init();
    // One object every 10 ms is two per fixed step.
    EXPECT_FLOAT_EQ(test->Counter, 2.0f);
    // The first interval runs out in the second step; from then on every step creates.
    Frames(1, 0.02f);
    EXPECT_EQ(test->count, 0);
    Frames(1, 0.02f);
    EXPECT_EQ(test->count, 2);
    // At two objects per step the 100 objects take about 50 steps, so 60 frames are enough.
    for (int i = 0; i < 60 && !test->IsEnd; ++i) Frames(1, 0.02f);
    ASSERT_TRUE(test->IsEnd);
    EXPECT_EQ(test->count, 100);
    EXPECT_EQ(reported, 100.0f);
    Frames(1);
    ASSERT_EQ(test->ObjectsInScene.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        SceneObject* o = test->ObjectsInScene[i].Get();
        ASSERT_NE(o, nullptr);
        // Objects are named by their creation number from 0, so the ten newest of 100 are 90 to
        // 99, in order.
        EXPECT_EQ(o->Name(), std::to_string(90 + i));
        // Either point may have been used, so only the distance from the centre is checked.
        EXPECT_EQ(std::fabs(o->GetTransform().Position().x), 5.0f);
    }
}

// Without points none of the four creations can succeed: 100 less 4 x 10 leaves 60, and nothing
// enters the scene list.
TEST_F(InstantiateTestTest, EveryFailedCreationCostsTenPointsAndTheTestStillEnds) {
    InstantiateTest* test = Make(4.0f, 10.0f);
    test->InstantiateObjects.emplace_back(Template::Get("BenchmarkBox"));  // but no points
    test->Init();
    for (int i = 0; i < 40 && !test->IsEnd; ++i) Frames(1, 0.02f);
    ASSERT_TRUE(test->IsEnd);
    EXPECT_EQ(test->Result, 60.0f);
    EXPECT_TRUE(test->ObjectsInScene.empty());
}

// Changing one copy must not show in the next. Each pattern joins a sequence and its reverse
// complement, so that both strands match: agggtaaa reversed and with its letters paired becomes
// tttaccct.
TEST(VariantsTest, EachCopyIsANewArrayOfTheNinePatternsInOrder) {
    auto a = Game::GlobalComponent::Variants::variantsCopy();
    a[0] = "changed";
    auto b = Game::GlobalComponent::Variants::variantsCopy();
    EXPECT_EQ(b[0], "agggtaaa|tttaccct");
    EXPECT_EQ(b[4], "agg[act]taaa|ttta[agt]cct");
    EXPECT_EQ(b[8], "agggtaa[cgt]|[acg]ttaccct");
}

}  // namespace
