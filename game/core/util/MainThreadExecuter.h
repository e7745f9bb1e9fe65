// The queue through which other threads hand callbacks to the game thread; it lives across
// scene loads and runs a bounded number of queued callbacks each frame.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Component.h"

using Runnable = std::function<void()>;

class MainThreadExecuter : public Engine::Component {
public:
    // Most callbacks run in one frame; read anew before each run.
    int RunsPerFrame = 5;

    // The live queue, or null when none has woken. Safe to call from any thread; producers
    // must be done before the application ends.
    static MainThreadExecuter* Instance() { return instance.load(std::memory_order_acquire); }

    // Appends a callback; may be called from any thread.
    void Run(Runnable runnable);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Takes the oldest callback under the lock; false when the queue is empty.
    bool TakeNext(Runnable& out);

    static std::atomic<MainThreadExecuter*> instance;
    std::deque<Runnable> runnables;
    std::mutex runnablesLock;
};
