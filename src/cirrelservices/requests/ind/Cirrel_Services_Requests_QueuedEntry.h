#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/RequestQueue.h"

namespace Quor::Cirrel::Services::Requests {

using DataManagement::Services::MultiThreadedRequestQueue;
using DataManagement::Services::RequestQueue;

/// Owns a request entry that it has queued. It gives the entry out, and deletes it, only once that has run.
/// One thread uses a handle at a time. The queue must outlive the first wait.
template <class Entry>
class QueuedEntry {
public:
    /// An empty handle.
    QueuedEntry() = default;

    explicit QueuedEntry(std::unique_ptr<Entry> entry, RequestQueue& queue = *MultiThreadedRequestQueue::GetInstance())
        : m_entry(std::move(entry)), m_queue(&queue)
    {
        m_queue->QueueServiceRequest(m_entry.get());
    }

    QueuedEntry(QueuedEntry&& other) noexcept { Swap(other); }

    /// Takes over the handle of a derived entry.
    template <std::derived_from<Entry> Derived>
    QueuedEntry(QueuedEntry<Derived> other) noexcept
        requires(!std::same_as<Derived, Entry>)
        : m_entry(std::move(other.m_entry)), m_queue(std::exchange(other.m_queue, nullptr)), m_threw(other.m_threw)
    {}

    QueuedEntry& operator=(QueuedEntry other) noexcept
    {
        Swap(other);
        return *this;
    }

    ~QueuedEntry() { Remove(); }

    explicit operator bool() const { return m_entry != nullptr; }

    /// Whether `Wait` would return at once.
    bool IsFinished() const { return m_queue == nullptr || m_queue->IsServiceRequestFinished(m_entry.get()); }

    /// Waits until the entry has run. The handle must not be empty.
    Entry& Wait()
    {
        Remove();
        return *m_entry;
    }

    /// Waits, and gives the entry's errors, of which there is at least one when it threw. An empty handle has none.
    OperationError WaitForErrors()
    {
        if (!m_entry) return {};

        OperationError errors = Wait().GetOperationError();
        if (m_threw && !errors.HasAnyErrors(Severity::Error)) {
            errors.AddError(m_entry->GetServiceName(),
                            {.code = ErrorCode::Internal, .message = "The request broke off."});
        }
        return errors;
    }

private:
    template <class>
    friend class QueuedEntry;

    void Remove()
    {
        if (RequestQueue* queue = std::exchange(m_queue, nullptr)) {
            m_threw = !queue->RemoveServiceRequest(m_entry.get());
        }
    }

    void Swap(QueuedEntry& other) noexcept
    {
        std::swap(m_entry, other.m_entry);
        std::swap(m_queue, other.m_queue);
        std::swap(m_threw, other.m_threw);
    }

    std::unique_ptr<Entry> m_entry;
    RequestQueue* m_queue = nullptr;  // Null once the entry is off the queue.
    bool m_threw = false;
};

/// Makes an entry and puts it on the process's queue.
template <class Entry, class... Arguments>
[[nodiscard]] QueuedEntry<Entry> Queue(Arguments&&... arguments)
{
    return QueuedEntry<Entry>(std::make_unique<Entry>(std::forward<Arguments>(arguments)...));
}

/// Hands an entry over to the process's queue, which runs and deletes it.
inline void QueueAndForget(std::unique_ptr<DataManagement::Services::Requests::RequestEntry> entry)
{
    entry->SetKeepAlive(false);
    MultiThreadedRequestQueue::GetInstance()->QueueServiceRequest(entry.release());
}

}  // namespace Quor::Cirrel::Services::Requests
