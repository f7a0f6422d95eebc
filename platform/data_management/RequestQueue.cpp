#include "platform/data_management/RequestQueue.h"

#include <exception>
#include <utility>

#include "platform/system/Log.h"

namespace Quor::DataManagement::Services {
namespace {

using Requests::RequestEntry;

/// Returns whether the step came back without throwing.
template <class Step>
bool RunLogged(RequestEntry& entry, Step step)
{
    try {
        (entry.*step)();
        return true;
    } catch (const std::exception& exception) {
        ERROR_lprintf("Request %s failed: %s\n", entry.GetServiceName(), exception.what());
    } catch (...) {
        ERROR_lprintf("Request %s failed with an unknown exception\n", entry.GetServiceName());
    }
    return false;
}

/// Entries use static objects of the host, of modules and of other libraries, made in any order. Only a thread-local
/// object of the main thread is sure to be destroyed before all of those.
struct DrainAtExit {
    ~DrainAtExit() { MultiThreadedRequestQueue::GetInstance()->Drain(); }
};

[[gnu::constructor]] void ArrangeDrainAtExit()
{
    thread_local const DrainAtExit drainAtExit;
}

}  // namespace

RequestQueue::RequestQueue(std::size_t workers) : m_workerCount(workers) {}

RequestQueue::~RequestQueue()
{
    Drain();
}

bool RequestQueue::QueueServiceRequest(RequestEntry* entry)
{
    const std::lock_guard lock(m_mutex);
    if (QUOR_NEVER(entry == nullptr) || m_pending.contains(entry)) return false;

    if (!m_workers) m_workers = std::make_unique<System::Threading::ThreadPool>(m_workerCount);
    const bool handedOver = !entry->KeepAlive();
    m_pending.emplace(entry, m_workers->Submit([this, entry, handedOver] { Run(entry, handedOver); }));
    m_threw.erase(entry);
    ++m_unfinished;
    return true;
}

bool RequestQueue::RemoveServiceRequest(RequestEntry* entry)
{
    std::unique_lock lock(m_mutex);
    if (const auto pending = m_pending.find(entry); pending != m_pending.end()) {
        const std::shared_future<void> end = pending->second;
        lock.unlock();
        end.wait();
        lock.lock();
    }
    return m_threw.erase(entry) == 0;
}

bool RequestQueue::IsServiceRequestFinished(RequestEntry* entry) const
{
    const std::lock_guard lock(m_mutex);
    return !m_pending.contains(entry);
}

void RequestQueue::Drain()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_unfinished == 0; });

    // The workers are joined outside the lock.
    const auto retiring = std::move(m_workers);
    lock.unlock();
}

void RequestQueue::Run(RequestEntry* entry, bool handedOver)
{
    std::unique_ptr<RequestEntry> owned(handedOver ? entry : nullptr);
    const bool executed = RunLogged(*entry, &RequestEntry::Execute);
    const bool finished = RunLogged(*entry, &RequestEntry::OnFinished);

    // The address is forgotten before the entry is deleted, since a new entry may get the same one.
    std::unique_lock lock(m_mutex);
    m_pending.erase(entry);
    if (!handedOver && !(executed && finished)) m_threw.insert(entry);

    // An entry's destructor may use the queue.
    lock.unlock();
    owned.reset();
    lock.lock();
    if (--m_unfinished == 0) m_idle.notify_all();
}

MultiThreadedRequestQueue* MultiThreadedRequestQueue::GetInstance()
{
    return &Immortal<MultiThreadedRequestQueue>();
}

}  // namespace Quor::DataManagement::Services
