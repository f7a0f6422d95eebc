#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <source_location>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/system/Memory.h"

namespace Quor::System::Threading {

/// The host's mutex is re-entrant.
using Mutex = std::recursive_mutex;

namespace Thread {

/// Blocks the calling thread, on the host's clock.
void Sleep(std::chrono::milliseconds duration);

/// A soft assertion that the caller is not a thread of a pool or of a request queue.
void EnforceLogicalMainThread(std::source_location where = std::source_location::current());

}  // namespace Thread

/// Runs work in the order of its arrival, on threads that it starts as they are needed. Any thread may add work, the
/// pool's own included; adding never blocks and never runs the work inline.
class ThreadPool : public INonTransferable {
public:
    explicit ThreadPool(std::size_t maxThreads);
    /// Waits for all work, queued or running.
    ~ThreadPool() override;

    /// `work` must not be empty or throw. It is destroyed before its thread takes the next.
    void Post(std::function<void()> work);

    /// The future gives what `work` returns or throws.
    template <class Work>
    std::future<std::invoke_result_t<Work>> Submit(Work work)
    {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
        auto result = task->get_future();
        Post([task] { (*task)(); });
        return result;
    }

private:
    void Serve();
    /// Waits for work; gives none once the pool closes.
    std::function<void()> Take();

    const std::size_t m_maxThreads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_drained;
    std::deque<std::function<void()>> m_work;
    std::size_t m_unfinished = 0;  ///< Work that is queued or running.
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};

}  // namespace Quor::System::Threading
