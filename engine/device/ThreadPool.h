// A fixed set of worker threads running submitted tasks in order of submission.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace Engine {

class ThreadPool {
public:
    // 0 workers means one per processor.
    explicit ThreadPool(int workers = 0);
    // Runs every task already submitted, then joins the workers.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The pool shared by the whole run.
    static ThreadPool& Shared();

    // Queues a task; its result, or the exception it threw, arrives through the future. The
    // future may be dropped: the task still runs. A task no longer counts as pending by the
    // time its future is ready.
    template <typename F>
    auto Submit(F&& task) -> std::future<std::invoke_result_t<std::decay_t<F>>> {
        using R = std::invoke_result_t<std::decay_t<F>>;
        auto body = std::make_shared<std::decay_t<F>>(std::forward<F>(task));
        auto promise = std::make_shared<std::promise<R>>();
        std::future<R> result = promise->get_future();
        Enqueue([this, body, promise] {
            try {
                if constexpr (std::is_void_v<R>) {
                    (*body)();
                    Finished();
                    promise->set_value();
                } else {
                    R value = (*body)();
                    Finished();
                    promise->set_value(std::move(value));
                }
            } catch (...) {
                Finished();
                promise->set_exception(std::current_exception());
            }
        });
        return result;
    }

    // Blocks until every task submitted so far has finished.
    void WaitAll();
    int WorkerCount() const { return static_cast<int>(workers.size()); }
    // Tasks queued or running.
    size_t Pending() const;

private:
    void Enqueue(std::function<void()> job);
    void Work();
    // Called by each job once its task has run, before the result is handed out.
    void Finished();

    std::vector<std::thread> workers;
    std::deque<std::function<void()>> queue;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    size_t running = 0;
    bool stopping = false;
};

}  // namespace Engine
