#pragma once

#include <condition_variable>
#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/data_management/RequestEntry.h"
#include "platform/system/Immortal.h"
#include "platform/system/Threading.h"

namespace Quor::DataManagement::Services {

/// Runs request entries on worker threads, in the order of their arrival. Any thread may call, a worker too; but a
/// worker must not wait for an entry of its own queue.
class RequestQueue : public INonTransferable {
public:
    static constexpr std::size_t kDefaultWorkers = 16;

    /// Never blocks and never runs the entry inline. What the entry throws is logged, and it counts as finished.
    /// Returns false, and does nothing, for an entry that is queued already.
    bool QueueServiceRequest(Requests::RequestEntry* entry);

    /// Waits until the entry has run; it never cancels. The queue does not touch the entry afterwards. Returns false
    /// when the entry threw. For an entry that is not queued, or no longer, it returns true at once.
    bool RemoveServiceRequest(Requests::RequestEntry* entry);

    /// Whether `RemoveServiceRequest` would return at once.
    bool IsServiceRequestFinished(Requests::RequestEntry* entry) const;

    /// Waits until nothing is left to run and every entry that was handed over has been deleted, and ends the
    /// workers; the queue stays usable. A host does this before it unloads a module.
    void Drain();

protected:
    explicit RequestQueue(std::size_t workers);
    /// Waits for what is queued.
    ~RequestQueue() override;

private:
    void Run(Requests::RequestEntry* entry, bool handedOver);

    const std::size_t m_workerCount;
    mutable std::mutex m_mutex;
    /// A future each, so that an entry's end wakes only those who wait for that entry.
    std::unordered_map<const Requests::RequestEntry*, std::shared_future<void>> m_pending;
    std::unordered_set<const Requests::RequestEntry*> m_threw;
    std::size_t m_unfinished = 0;  ///< Also counts the entries that are being deleted.
    std::condition_variable m_idle;
    std::unique_ptr<System::Threading::ThreadPool> m_workers;  ///< Null from a drain to the next entry.
};

/// A private queue, with threads of its own.
class ThreadedRequestQueue final : public RequestQueue {
public:
    ThreadedRequestQueue() : RequestQueue(kDefaultWorkers) {}
};

/// The queue of the whole process. When the process exits, it is drained before any static object is destroyed.
class MultiThreadedRequestQueue final : public RequestQueue {
public:
    static MultiThreadedRequestQueue* GetInstance();

private:
    friend MultiThreadedRequestQueue& Immortal<MultiThreadedRequestQueue>();

    MultiThreadedRequestQueue() : RequestQueue(kDefaultWorkers) {}
};

}  // namespace Quor::DataManagement::Services
