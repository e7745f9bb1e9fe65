#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "support/Restore.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

std::vector<std::string> sceneLog;

struct Announcer : Component {
    std::string what;
    void Awake() override { sceneLog.push_back(what + ".Awake"); }
    void OnDestroy() override { sceneLog.push_back(what + ".OnDestroy"); }
};

class SceneTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        sceneLog.clear();
        for (const char* name : {"Alpha", "Beta"}) {
            SceneManager::RegisterScene(name, [n = std::string(name)](Scene&) {
                SceneObject::Create(n + "Root")->AddComponent<Announcer>()->what = n;
            });
        }
        SceneManager::SceneLoaded() +=
            [](Scene& s, LoadSceneMode) { sceneLog.push_back("loaded " + s.Name()); };
        SceneManager::SceneUnloaded() +=
            [](Scene& s) { sceneLog.push_back("unloaded " + s.Name()); };
    }
};

using Lines = std::vector<std::string>;

TEST_F(SceneTest, SingleLoadReplacesAdditiveAddsKeptObjectsSurvive) {
    SceneManager::LoadScene("Alpha");
    EXPECT_EQ(SceneObject::Find("AlphaRoot"), nullptr) << "the load lands at the end of the frame";
    Frames(1);
    ASSERT_NE(SceneObject::Find("AlphaRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Alpha");

    SceneObject* kept = SceneObject::Create("Kept");
    DontDestroyOnLoad(kept);
    SceneManager::LoadScene("Beta", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_NE(SceneObject::Find("AlphaRoot"), nullptr);
    EXPECT_NE(SceneObject::Find("BetaRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Alpha") << "additive keeps the active scene";
    EXPECT_EQ(SceneManager::SceneCount(), 2);

    sceneLog.clear();
    SceneManager::LoadScene("Beta");
    Frames(1);
    EXPECT_EQ(SceneObject::Find("AlphaRoot"), nullptr);
    EXPECT_NE(SceneObject::Find("Kept"), nullptr);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    // Old scenes go (with their callbacks and events) before the new one wakes.
    EXPECT_EQ(sceneLog, (Lines{"Alpha.OnDestroy", "unloaded Alpha", "Beta.OnDestroy",
                               "unloaded Beta", "Beta.Awake", "loaded Beta"}));
}

// What runs while a replacing load takes the old scenes away still finds an active scene,
// and the change of active scene is told.
struct AsksForTheActiveScene : Component {
    void OnDestroy() override {
        sceneLog.push_back("active at OnDestroy: '" + SceneManager::GetActiveScene().Name() + "'");
    }
};

TEST_F(SceneTest, AReplacingLoadAlwaysHasAnActiveSceneAndTellsTheChange) {
    SceneManager::LoadScene("Alpha");
    SceneManager::LoadScene("Beta", LoadSceneMode::Additive);
    Frames(1);
    SceneObject* beta = SceneObject::Find("BetaRoot");
    ASSERT_NE(beta, nullptr);
    beta->AddComponent<AsksForTheActiveScene>();
    std::vector<std::string> changes;
    Callback<Scene&, Scene&> onChange(
        [&](Scene& from, Scene& to) { changes.push_back(from.Name() + " -> " + to.Name()); });
    SceneManager::ActiveSceneChanged().Add(onChange);
    sceneLog.clear();
    SceneManager::LoadScene("Alpha");
    Frames(1);
    EXPECT_NE(std::find(sceneLog.begin(), sceneLog.end(), "active at OnDestroy: ''"),
              sceneLog.end())
        << "between the old scenes and the new one an empty stand-in is active";
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Alpha");
    EXPECT_EQ(changes, (Lines{" -> Alpha"}));
    SceneManager::ActiveSceneChanged().Remove(onChange);
}

// A scene unloaded from inside one of its own objects' callbacks goes at the end of the frame,
// not under the callback.
struct UnloadsItsScene : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        SceneManager::UnloadScene("Beta");
        sceneLog.push_back("after the unload call, updates " + std::to_string(updates));
    }
};

TEST_F(SceneTest, AnUnloadAskedForDuringAFrameWaitsForItsEnd) {
    SceneManager::LoadScene("Alpha");
    SceneManager::LoadScene("Beta", LoadSceneMode::Additive);
    Frames(1);
    SceneObject* beta = SceneObject::Find("BetaRoot");
    ASSERT_NE(beta, nullptr);
    beta->AddComponent<UnloadsItsScene>();
    sceneLog.clear();
    Frames(1);
    EXPECT_EQ(sceneLog,
              (Lines{"after the unload call, updates 1", "Beta.OnDestroy", "unloaded Beta"}));
    EXPECT_EQ(SceneObject::Find("BetaRoot"), nullptr);
    EXPECT_EQ(SceneManager::SceneCount(), 1);

    log.Clear();
    SceneManager::UnloadScene("Beta");
    EXPECT_EQ(log.Count(LogLevel::Error, "Can't unload scene 'Beta': it is not loaded"), 1);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("Alpha");
    ASSERT_NE(op, nullptr);
    op->AllowSceneActivation = false;
    bool completed = false;
    op->Completed += [&](AsyncOperation&) { completed = true; };
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneObject::Find("AlphaRoot"), nullptr);
    op->AllowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_NE(SceneObject::Find("AlphaRoot"), nullptr);
}

// Counts the frames its scene runs.
// Counts into a number outside itself, which outlives the scene it runs in.
struct FrameCounter : Component {
    int* frames = nullptr;
    void Update() override { ++*frames; }
};

// A scene built in steps: the builder adds four, the second adds one of its own, the third
// fails when asked to.
bool failThirdStep = false;
void BuildInSteps(Scene&) {
    sceneLog.push_back("builder");
    SceneObject::Create("Built by the builder");
    for (int i = 1; i <= 4; ++i) {
        SceneManager::AddBuildStep([i] {
            sceneLog.push_back("step " + std::to_string(i));
            if (i == 3 && failThirdStep) throw std::runtime_error("no third step");
            SceneObject::Create("Built by step " + std::to_string(i));
            if (i == 2)
                SceneManager::AddBuildStep([] {
                    sceneLog.push_back("step 2a");
                    SceneObject::Create("Built by step 2a");
                });
        });
    }
}

TEST_F(SceneTest, ABackgroundLoadBuildsStepByStepWhileTheOpenSceneRunsAndDraws) {
    auto budget = Testing::Restoring(SceneManager::AsyncLoadFrameBudget,
                                     SceneManager::SetAsyncLoadFrameBudget);
    SceneManager::SetAsyncLoadFrameBudget(0.0f);  // one step per frame
    SceneManager::RegisterScene("Steps", BuildInSteps);
    SceneManager::LoadScene("Alpha");
    Frames(1);
    int alphaFrames = 0;
    SceneObject::Find("AlphaRoot")->AddComponent<FrameCounter>()->frames = &alphaFrames;
    sceneLog.clear();

    auto op = SceneManager::LoadSceneAsync("Steps");
    Frames(1);  // the frame of the request
    std::vector<float> progress;
    while (!op->IsDone() && progress.size() < 20) {
        Frames(1);
        progress.push_back(op->Progress());
        if (!op->IsDone()) {
            EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Alpha");
            EXPECT_EQ(SceneObject::Find("Built by the builder"), nullptr) << "nothing wakes yet";
        }
    }
    ASSERT_TRUE(op->IsDone());
    // The builder and five steps on six frames, the activation on the seventh. The builder and
    // its four steps share the build evenly; the second shares its fifth with the step it adds.
    const std::vector<float> expected = {0.9f * 0.2f, 0.9f * 0.4f, 0.9f * 0.5f, 0.9f * 0.6f,
                                         0.9f * 0.8f, 0.9f,        1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << i;
    EXPECT_EQ(alphaFrames, 8) << "the open scene ran on every frame, the last one too";
    EXPECT_EQ(sceneLog, (Lines{"builder", "step 1", "step 2", "step 2a", "step 3", "step 4",
                               "Alpha.OnDestroy", "unloaded Alpha", "loaded Steps"}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Steps");
    EXPECT_NE(SceneObject::Find("Built by step 4"), nullptr);
}

TEST_F(SceneTest, ADirectLoadRunsEveryStepAtOnceAndAFailedStepFailsAlone) {
    auto fail = Testing::Restore(failThirdStep, true);
    SceneManager::RegisterScene("Steps", BuildInSteps);
    SceneManager::LoadScene("Steps");
    Frames(1);
    EXPECT_EQ(sceneLog, (Lines{"unloaded Untitled", "builder", "step 1", "step 2", "step 2a",
                               "step 3", "step 4", "loaded Steps"}));
    EXPECT_EQ(log.Count(LogLevel::Exception, "Scene 'Steps' failed to build: no third step"), 1);
    EXPECT_EQ(SceneObject::Find("Built by step 3"), nullptr);
    EXPECT_NE(SceneObject::Find("Built by step 4"), nullptr);

    // Outside a build a step is plain work, done at once.
    bool ran = false;
    SceneManager::AddBuildStep([&ran] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(SceneTest, UnknownSceneIsAnError) {
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled");
}

TEST_F(SceneTest, TimeSinceLevelLoadRestartsWithEachSingleLoad) {
    Frames(30);
    SceneManager::LoadScene("Alpha");
    Frames(1);
    Frames(60);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 1.0f, 0.02f);
    EXPECT_GT(Time::GetTime(), 1.4f);
}

// ---------------------------------------------------------------------------------------------

struct Sequencer : Component {
    std::vector<std::string> steps;
    Routine Scaled() {
        steps.push_back("begin");
        co_await WaitForSeconds(0.5f);
        steps.push_back("scaled");
    }
    Routine Real() {
        co_await WaitForSecondsRealtime(0.5f);
        steps.push_back("real");
    }
    Routine Frames() {
        co_await NextFrame();
        steps.push_back("frame1");
        co_await NextFrame();
        steps.push_back("frame2");
    }
    Routine Child() {
        co_await NextFrame();
        steps.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        steps.push_back("after child");
    }
    Routine Fails() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
    bool CallOperation(std::string_view name, const OperationArg&) override {
        if (name == "Ping") {
            steps.push_back("ping");
            return true;
        }
        return false;
    }
};

class RoutineTest : public Testing::WorldTest {
protected:
    SceneObject* object = SceneObject::Create("seq");
    Sequencer* seq = object->AddComponent<Sequencer>();
};

// Waiting for the end of the frame goes on after the frame's late updates and drawing, in the
// same frame; a second such wait, asked for there, goes on at the end of the next frame.
struct EndOfFrameWaiter : Component {
    std::vector<std::string> steps;
    bool started = false;
    void Update() override {
        steps.push_back("update " + std::to_string(Time::FrameCount()));
        if (!started) {
            started = true;
            StartRoutine(Waits());
        }
    }
    void LateUpdate() override { steps.push_back("late " + std::to_string(Time::FrameCount())); }
    Routine Waits() {
        co_await WaitForEndOfFrame();
        steps.push_back("end of " + std::to_string(Time::FrameCount()));
        co_await WaitForEndOfFrame();
        steps.push_back("end of " + std::to_string(Time::FrameCount()));
    }
};

TEST_F(RoutineTest, TheEndOfTheFrameComesAfterItsLateUpdates) {
    auto* waiter = SceneObject::Create("waiter")->AddComponent<EndOfFrameWaiter>();
    const int64_t f = Time::FrameCount() + 1;  // the routine starts in this frame's update
    Frames(2);
    auto n = [&](int64_t k) { return std::to_string(k); };
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"update " + n(f), "late " + n(f),
                                                       "end of " + n(f), "update " + n(f + 1),
                                                       "late " + n(f + 1), "end of " + n(f + 1)}));
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsButNotRealTimeOnes) {
    Time::SetTimeScale(0.0f);
    seq->StartRoutine(seq->Scaled());
    seq->StartRoutine(seq->Real());
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
    Frames(60);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1.0f);
    Frames(31);
    EXPECT_EQ(seq->steps.back(), "scaled");
}

// Started from inside Update, a routine that waits for the next frame goes on in the next
// frame, not in the same frame's routine pass nor two frames later.
struct NextFrameFromUpdate : Component {
    std::vector<int64_t> frames;
    void Update() override {
        if (frames.empty()) StartRoutine(Waits());
    }
    Routine Waits() {
        frames.push_back(Time::FrameCount());
        co_await NextFrame();
        frames.push_back(Time::FrameCount());
        co_await NextFrame();
        frames.push_back(Time::FrameCount());
    }
};

TEST_F(RoutineTest, ANextFrameWaitAskedForInUpdateEndsOneFrameLater) {
    auto* waiter = SceneObject::Create("waiter")->AddComponent<NextFrameFromUpdate>();
    Frames(4);
    ASSERT_EQ(waiter->frames.size(), 3u);
    EXPECT_EQ(waiter->frames[1], waiter->frames[0] + 1);
    EXPECT_EQ(waiter->frames[2], waiter->frames[0] + 2);
}

// A stall: a frame of 2 s reaches the game as the maximum delta time, in deltaTime, the fixed
// steps, scaled waits and delayed calls; a real-time wait sees the 2 s.
TEST_F(RoutineTest, AStalledFrameReachesTheGameClampedToTheMaximumDeltaTime) {
    seq->StartRoutine(seq->Scaled());  // 0.5 s of game time
    seq->StartRoutine(seq->Real());    // 0.5 s of real time
    seq->Invoke("Ping", 0.4f);
    const int64_t steps = world.FixedStepCount();
    Frames(1, 2.0f);
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MaximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    EXPECT_NEAR(Time::GetTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(world.FixedStepCount() - steps, 16) << "the steps of a third of a second";
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin", "real"}));
    Frames(1, 0.1f);  // 0.43 s of game time
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin", "real", "ping"}));
}

// A repeating call keeps the grid of its first time and rate: with frames of 0.1 s, a call
// every 0.25 s fires at 0.3, 0.5, 0.8 and 1.0, four times in a second, where one that counted
// from each late firing would fire three times.
TEST_F(RoutineTest, ARepeatingCallKeepsItsGridOverUnevenFrames) {
    seq->InvokeRepeating("Ping", 0.25f, 0.25f);
    Frames(10, 0.1f);
    EXPECT_EQ(std::count(seq->steps.begin(), seq->steps.end(), "ping"), 4);
}

TEST_F(RoutineTest, NextFrameAndNestedRoutines) {
    seq->StartRoutine(seq->Frames());
    seq->StartRoutine(seq->Parent());
    EXPECT_TRUE(seq->steps.empty());
    Frames(1);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"frame1", "child", "after child"}));
    Frames(1);
    EXPECT_EQ(seq->steps.back(), "frame2");
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppedDeactivatedAndFailingRoutines) {
    RoutineHandle h = seq->StartRoutine(seq->Scaled());
    seq->StopRoutine(h);
    Frames(60);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin"}));

    seq->StartRoutine(seq->Frames());
    object->SetActive(false);
    Frames(3);
    object->SetActive(true);
    Frames(3);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin"})) << "deactivation stopped it";

    seq->StartRoutine(seq->Fails());
    Frames(2);
    EXPECT_TRUE(log.Contains("routine broke"));
    object->SetActive(false);
    EXPECT_FALSE(seq->StartRoutine(seq->Frames()));
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, DelayedCallsRunByNameAndStopOnDeactivation) {
    seq->Invoke("Ping", 0.1f);
    EXPECT_TRUE(seq->IsInvoking("Ping"));
    Frames(5);
    EXPECT_TRUE(seq->steps.empty());
    Frames(2);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"ping"}));

    seq->InvokeRepeating("Ping", 0.1f, 0.1f);
    Frames(31);  // about 0.52 s: firings at 0.1, 0.2, 0.3, 0.4, 0.5
    EXPECT_EQ(std::count(seq->steps.begin(), seq->steps.end(), "ping"), 6);
    object->SetActive(false);
    EXPECT_FALSE(seq->IsInvoking());
    object->SetActive(true);
    Frames(30);
    EXPECT_EQ(std::count(seq->steps.begin(), seq->steps.end(), "ping"), 6);

    seq->Invoke("Unknown", 0.0f);
    Frames(2);
    EXPECT_TRUE(log.Contains("Unknown"));
    seq->Invoke("Ping", 1.0f);
    seq->CancelInvoke("Ping");
    Frames(70);
    EXPECT_EQ(std::count(seq->steps.begin(), seq->steps.end(), "ping"), 6);
}

}  // namespace
