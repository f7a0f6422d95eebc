#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/system/Time.h"

namespace Testing {

/// The host's clock while it lives: time passes only in sleeps, which return at once. Any thread may call.
class DrivenClock final : public Quor::System::Time::IClock {
public:
    DrivenClock();
    ~DrivenClock() override;

    std::chrono::steady_clock::time_point Now() override;
    void Sleep(std::chrono::milliseconds duration) override;

    /// The sleeps so far, in milliseconds.
    std::vector<int> Sleeps() const;
    /// Runs `hook` on the sleeping thread at the end of every sleep. It may use the clock.
    void OnSleep(std::function<void()> hook);

private:
    mutable std::mutex m_mutex;
    std::chrono::steady_clock::time_point m_now = std::chrono::steady_clock::now();
    std::vector<int> m_sleeps;
    std::shared_ptr<std::function<void()>> m_hook;  ///< Shared, so that it keeps its state and runs outside the lock.
};

}  // namespace Testing
