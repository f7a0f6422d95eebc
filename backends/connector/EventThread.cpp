#include "backends/connector/EventThread.h"

namespace LocalConnector {
namespace {

constexpr const char* kProjectsUpdatedEvent = "PendraSynchedProjectsUpdatedEvent";

}  // namespace

EventThread::EventThread() : m_thread([this](const std::stop_token& stop) { Run(stop); }) {}

void EventThread::Register(Handler& handler)
{
    const std::scoped_lock lock(m_mutex);
    m_handlers.push_back(&handler);
}

void EventThread::Unregister(Handler& handler)
{
    std::unique_lock lock(m_mutex);
    std::erase(m_handlers, &handler);
    std::erase(m_due, &handler);
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_running != &handler; });
}

std::size_t EventThread::HandlerCount() const
{
    const std::scoped_lock lock(m_mutex);
    return m_handlers.size();
}

void EventThread::Post()
{
    const std::scoped_lock lock(m_mutex);
    m_due.insert(m_due.end(), m_handlers.begin(), m_handlers.end());
    m_changed.notify_all();
}

void EventThread::Wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_due.empty() && m_running == nullptr; });
}

void EventThread::Run(const std::stop_token& stop)
{
    std::unique_lock lock(m_mutex);
    while (m_changed.wait(lock, stop, [this] { return !m_due.empty(); })) {
        Handler& handler = *m_due.front();
        m_due.erase(m_due.begin());
        m_running = &handler;

        lock.unlock();
        if (handler.GetEventName() == kProjectsUpdatedEvent) handler.HandleEvent("{}");
        lock.lock();

        m_running = nullptr;
        m_changed.notify_all();
    }
}

}  // namespace LocalConnector
