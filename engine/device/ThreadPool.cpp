/*
 * Runs queued jobs on a fixed set of worker threads, taken oldest first. One mutex guards the
 * queue, the running count and the stop flag; workers sleep on one condition, WaitAll on another.
 * A job counts as running until Finished is called for it.
 */
#include "engine/device/ThreadPool.h"

#include "engine/device/SystemInfo.h"

namespace Engine {

ThreadPool::ThreadPool(int count) {
    if (count <= 0) count = SystemInfo::ProcessorCount();
    workers.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) workers.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& w : workers) w.join();
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

void ThreadPool::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(job));
    }
    wake.notify_one();
}

void ThreadPool::WaitAll() {
    std::unique_lock lock(mutex);
    // Called from inside a job this would never return, since that job is itself still counted as
    // running.
    idle.wait(lock, [this] { return queue.empty() && running == 0; });
}

size_t ThreadPool::Pending() const {
    std::lock_guard lock(mutex);
    return queue.size() + running;
}

void ThreadPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Queued work still runs when the pool is stopping.
            if (queue.empty()) return;
            job = std::move(queue.front());
            queue.pop_front();
            // Counted under the same lock that took the job, so WaitAll can't find the queue empty
            // and nothing running in between.
            ++running;
        }
        job();  // jobs keep their tasks' exceptions for the futures and call Finished
    }
}

void ThreadPool::Finished() {
    std::lock_guard lock(mutex);
    --running;
    if (queue.empty() && running == 0) idle.notify_all();
}

}  // namespace Engine
