/*
 * Installs itself as the host's clock for its lifetime and moves its time forward by each
 * requested sleep, with one mutex guarding the time, the record and the hook.
 */
#include "tests/support/DrivenClock.h"

namespace Testing {

DrivenClock::DrivenClock()
{
    Quor::System::Time::SetClock(this);
}

DrivenClock::~DrivenClock()
{
    Quor::System::Time::SetClock(nullptr);
}

std::chrono::steady_clock::time_point DrivenClock::Now()
{
    const std::lock_guard lock(m_mutex);
    return m_now;
}

void DrivenClock::Sleep(std::chrono::milliseconds duration)
{
    std::unique_lock lock(m_mutex);
    m_now += duration;
    m_sleeps.push_back(static_cast<int>(duration.count()));
    // The copied pointer keeps the hook alive if OnSleep replaces it meanwhile. Unlocking before
    // the call lets the hook use the clock without a deadlock.
    const auto hook = m_hook;
    lock.unlock();
    if (hook && *hook) (*hook)();
}

std::vector<int> DrivenClock::Sleeps() const
{
    const std::lock_guard lock(m_mutex);
    return m_sleeps;
}

void DrivenClock::OnSleep(std::function<void()> hook)
{
    const std::lock_guard lock(m_mutex);
    m_hook = std::make_shared<std::function<void()>>(std::move(hook));
}

}  // namespace Testing
