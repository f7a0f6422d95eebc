#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/framework/IEventHandler.h"

namespace LocalConnector {

/// Delivers the projects-updated event on a thread of its own. Any other thread may call; a handler may not.
class EventThread {
public:
    using Handler = Varnel::Pelk::Xel::SDK::Core::Events::IEventHandler;

    EventThread();

    void Register(Handler& handler);
    /// On return `handler` is not running and will not be called again.
    void Unregister(Handler& handler);
    std::size_t HandlerCount() const;

    /// Queues the event for the handlers that are registered now.
    void Post();
    /// Returns when all that was posted has been delivered.
    void Wait();

private:
    void Run(const std::stop_token& stop);

    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::vector<Handler*> m_handlers;
    std::vector<Handler*> m_due;
    Handler* m_running = nullptr;
    std::jthread m_thread;
};

}  // namespace LocalConnector
