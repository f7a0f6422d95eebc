#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <unordered_map>

#include "platform/data_management/RequestEntry.h"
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

    /// Waits until nothing is left to run and every entry that was handed over has been deleted. A host does this
    /// before it unloads a module.
    void Drain();

protected:
    explicit RequestQueue(std::size_t workers);
    /// Waits for what is queued.
    ~RequestQueue() override;

private:
    enum class State { Pending, Finished, Threw };

    void Run(Requests::RequestEntry* entry);

    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    std::unordered_map<const Requests::RequestEntry*, State> m_entries;
    std::size_t m_unfinished = 0;
    System::Threading::ThreadPool m_workers;  // Last, so that its threads end first.
};

/// A private queue, with threads of its own.
class ThreadedRequestQueue final : public RequestQueue {
public:
    ThreadedRequestQueue() : RequestQueue(kDefaultWorkers) {}
};

/// The queue of the whole process.
class MultiThreadedRequestQueue final : public RequestQueue {
public:
    static MultiThreadedRequestQueue* GetInstance();

private:
    MultiThreadedRequestQueue() : RequestQueue(kDefaultWorkers) {}
};

}  // namespace Quor::DataManagement::Services
