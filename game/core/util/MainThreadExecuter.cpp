#include "game/core/util/MainThreadExecuter.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

std::atomic<MainThreadExecuter*> MainThreadExecuter::instance{nullptr};

void MainThreadExecuter::Awake() {
    if (instance.load(std::memory_order_acquire)) {
        Engine::Destroy(&GetSceneObject());
        return;
    }
    Engine::DontDestroyOnLoad(&GetSceneObject());
    {
        std::lock_guard lock(runnablesLock);
        runnables.clear();
    }
    instance.store(this, std::memory_order_release);
}

void MainThreadExecuter::OnDestroy() {
    MainThreadExecuter* self = this;
    instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void MainThreadExecuter::Run(Runnable runnable) {
    std::lock_guard lock(runnablesLock);
    runnables.push_back(std::move(runnable));
}

bool MainThreadExecuter::TakeNext(Runnable& out) {
    std::lock_guard lock(runnablesLock);
    if (runnables.empty()) return false;
    out = std::move(runnables.front());
    runnables.pop_front();
    return true;
}

void MainThreadExecuter::Update() {
    for (int i = 0; i < RunsPerFrame; ++i) {
        // Each callback is run and destroyed outside the lock, so that it, or what it holds
        // when it goes, may queue more. A failure ends this frame's runs.
        Runnable next;
        if (!TakeNext(next)) return;
        if (next) next();
    }
}
