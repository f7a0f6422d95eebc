#include "platform/system/Threading.h"

#include <algorithm>

#include "platform/system/Log.h"
#include "platform/system/Time.h"

namespace Quor::System::Threading {
namespace {

thread_local bool t_isPoolThread = false;

}  // namespace

void Thread::Sleep(std::chrono::milliseconds duration)
{
    Time::GetClock().Sleep(duration);
}

void Thread::EnforceLogicalMainThread(std::source_location where)
{
    Assertion::Always(!t_isPoolThread, "running on the logical main thread", where);
}

ThreadPool::ThreadPool(std::size_t maxThreads) : m_maxThreads(std::max<std::size_t>(maxThreads, 1)) {}

ThreadPool::~ThreadPool()
{
    {
        // No thread may leave earlier: running work can still add more, and wait for it.
        std::unique_lock lock(m_mutex);
        m_drained.wait(lock, [this] { return m_unfinished == 0; });
        m_closing = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void ThreadPool::Post(std::function<void()> work)
{
    const std::lock_guard lock(m_mutex);
    const bool allThreadsTaken = m_unfinished >= m_threads.size();
    if (allThreadsTaken && m_threads.size() < m_maxThreads) m_threads.emplace_back(&ThreadPool::Serve, this);
    m_work.push_back(std::move(work));
    ++m_unfinished;
    m_wake.notify_one();
}

void ThreadPool::Serve()
{
    t_isPoolThread = true;
    while (auto work = Take()) {
        work();
        // What the work holds is released outside the lock, because its destructors may add work.
        work = nullptr;

        const std::lock_guard lock(m_mutex);
        if (--m_unfinished == 0) m_drained.notify_all();
    }
}

std::function<void()> ThreadPool::Take()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_closing || !m_work.empty(); });
    if (m_work.empty()) return nullptr;

    auto work = std::move(m_work.front());
    m_work.pop_front();
    return work;
}

}  // namespace Quor::System::Threading
