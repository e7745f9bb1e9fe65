/*
 * Exercises a queue that takes callbacks from any thread and runs them on the game thread, a
 * limited number per frame. Tests queue callbacks through Run, advance the world with Frames, and
 * compare what was recorded with the order of queueing. They also cover what must hold around a
 * callback: a throw ends that frame's runs only, and no lock is held while a callback runs or is
 * destroyed. The last tests check that a single instance outlives scene loads and that nothing is
 * lost or repeated with several producers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/core/util/MainThreadExecuter.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Creates the queue as a member, so it exists before a test body starts. The recorded numbers are
// written only by callbacks, which run inside Frames on the game thread.
class MainThreadExecuterTest : public Testing::WorldTest {
protected:
    MainThreadExecuter* executer =
        SceneObject::Create("MainThreadExecuter")->AddComponent<MainThreadExecuter>();
    std::vector<int> ran;

    // Each callback records its own number. `first` lets a test continue the numbering after
    // queueing something else in between.
    void Queue(int count, int first = 0) {
        for (int i = first; i < first + count; ++i) executer->Run([this, i] { ran.push_back(i); });
    }
};

std::vector<int> Range(int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(i);
    return v;
}

// With 12 queued and 5 per frame the totals are 5, 10, 12 and then 12 again. A bound of 0 runs
// nothing but keeps the callbacks queued.
TEST_F(MainThreadExecuterTest, RunsABoundedNumberPerFrameInQueueOrder) {
    struct Case {
        int queued, runsPerFrame;
        std::vector<size_t> ranAfterEachFrame;
    };
    for (const Case& c : {Case{12, 5, {5, 10, 12, 12}}, Case{3, 5, {3, 3}}, Case{7, 1, {1, 2, 3}},
                          Case{4, 0, {0, 0}}}) {
        ran.clear();
        executer->RunsPerFrame = c.runsPerFrame;
        Queue(c.queued);
        for (size_t frame = 0; frame < c.ranAfterEachFrame.size(); ++frame) {
            Frames(1);
            EXPECT_EQ(ran.size(), c.ranAfterEachFrame[frame])
                << c.queued << " queued, " << c.runsPerFrame << " per frame, frame " << frame;
        }
        // Runs whatever the bound held back, so the whole order can be compared and the next case
        // starts with an empty queue.
        executer->RunsPerFrame = 1000;
        Frames(1);
        EXPECT_EQ(ran, Range(c.queued)) << "queue order";
    }
}

// The callback that lowers the bound counts as the first run and number 0 as the second, so the
// loop stops there with four still waiting.
TEST_F(MainThreadExecuterTest, TheBoundIsReadBeforeEachRun) {
    executer->Run([this] { executer->RunsPerFrame = 2; });
    Queue(5);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0})) << "the first callback lowered the bound to 2 runs";
}

// The first frame runs number 0, then the throwing callback, and stops. Numbers 1 and 2 follow in
// the next frame, and the failed callback must already be out of the queue or it would throw
// again.
TEST_F(MainThreadExecuterTest, AFailureEndsTheFramesRunsAndIsNotRepeated) {
    int failures = 0;
    Queue(1, 0);
    executer->Run([&failures] {
        ++failures;
        throw std::runtime_error("advert callback broke");
    });
    Queue(2, 1);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0}));
    EXPECT_EQ(log.Count(LogLevel::Exception, "advert callback broke"), 1);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(failures, 1);
}

// Run is called from within a callback on the same thread, which would block on a non-recursive
// lock held during the run.
TEST_F(MainThreadExecuterTest, ACallbackMayQueueAnother) {
    executer->Run([this] {
        ran.push_back(0);
        executer->Run([this] { ran.push_back(1); });
    });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1})) << "the new callback runs later in the same loop";
}

// What a callback holds may queue more when it is let go (a request that posts its follow-up
// when released): the queue must not be locked while a callback is destroyed. A producer
// thread tries to queue from the destructor; it would be held up by a lock left taken.
struct QueuesWhenReleased {
    MainThreadExecuter* executer = nullptr;
    std::vector<std::future<void>>* producers = nullptr;
    bool* heldUp = nullptr;
    ~QueuesWhenReleased() {
        // Copied to a local because the producer thread may still be running after this object is
        // gone; capturing `this` would leave it with a dead pointer.
        MainThreadExecuter* e = executer;
        // The future is stored outside the destructor, since one from std::async waits for its
        // thread when destroyed. A local future would turn a held lock into a hang instead of a
        // timeout after 500 ms.
        producers->push_back(std::async(std::launch::async, [e] { e->Run([] {}); }));
        *heldUp =
            producers->back().wait_for(std::chrono::milliseconds(500)) != std::future_status::ready;
    }
};

TEST_F(MainThreadExecuterTest, ACallbackIsLetGoOutsideTheLock) {
    std::vector<std::future<void>> producers;
    bool heldUp = false;
    {
        // The inner block drops the test's own reference, so the queued callback holds the last
        // one and the destructor runs inside the executer.
        auto held = std::make_shared<QueuesWhenReleased>();
        held->executer = executer;
        held->producers = &producers;
        held->heldUp = &heldUp;
        executer->Run([held] {});
    }
    Queue(1);
    Frames(1);
    for (auto& p : producers) p.wait();
    EXPECT_EQ(producers.size(), 1u);
    EXPECT_FALSE(heldUp);
    EXPECT_EQ(ran, Range(1));
}

TEST_F(MainThreadExecuterTest, OneQueueLivesAcrossSceneLoadsAndDuplicatesDestroyThemselves) {
    SceneManager::RegisterScene("WithQueue", [](Scene&) {
        SceneObject::Create("SecondQueue")->AddComponent<MainThreadExecuter>();
    });
    EXPECT_EQ(MainThreadExecuter::Instance(), executer);
    Queue(1);
    // The callback is queued before the load and runs after it, so the queue's contents have to
    // survive along with its object.
    SceneManager::LoadScene("WithQueue");
    Frames(2);
    EXPECT_EQ(MainThreadExecuter::Instance(), executer);
    EXPECT_EQ(SceneObject::Find("SecondQueue"), nullptr);
    EXPECT_NE(SceneObject::Find("MainThreadExecuter"), nullptr);
    EXPECT_EQ(ran, (std::vector<int>{0}));

    DestroyImmediate(&executer->GetSceneObject());
    EXPECT_EQ(MainThreadExecuter::Instance(), nullptr);
}

TEST_F(MainThreadExecuterTest, CallbacksFromProducerThreadsAreRunOnceInProducerOrder) {
    constexpr int producers = 4;
    constexpr int perProducer = 300;
    // Needs no lock: producers only queue the callbacks that write here, and those run in Frames.
    std::vector<std::pair<int, int>> received;  // (producer, sequence), game thread only
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            started++;
            MainThreadExecuter* queue = MainThreadExecuter::Instance();
            for (int i = 0; i < perProducer; ++i) {
                queue->Run([&received, p, i] { received.emplace_back(p, i); });
                if (i % 16 == 0) std::this_thread::yield();
            }
        });
    }
    // The game thread drains while the producers are still queueing.
    while (started < producers) std::this_thread::yield();
    const size_t total = producers * perProducer;
    // The limit on frames makes a lost callback fail the count below instead of looping forever.
    for (int frame = 0; frame < 2000 && received.size() < total; ++frame) Frames(1);
    for (auto& t : threads) t.join();
    // The producers have finished by now, so this drains anything they queued after the first loop
    // gave up. The three extra frames then expose a callback that runs twice, as the count would
    // pass 4 * 300 = 1200.
    for (int frame = 0; frame < 2000 && received.size() < total; ++frame) Frames(1);
    Frames(3);

    ASSERT_EQ(received.size(), total) << "nothing lost, nothing run twice";
    // Holds the next number expected from each producer. Order is promised within one producer
    // only; their callbacks may interleave freely.
    std::vector<int> next(producers, 0);
    for (auto [p, i] : received) {
        ASSERT_EQ(i, next[p]) << "producer " << p << " out of order";
        ++next[p];
    }
}

}  // namespace
