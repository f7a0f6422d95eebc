#pragma once

#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "backends/cloud/Fault.h"

namespace LocalCloud {

/// Stands between the wire and the endpoints: records requests, delays them and applies scripted faults. Thread-safe.
class Traffic {
public:
    explicit Traffic(bool recording) : m_recording(recording) {}

    ScriptedFault Script(When when, Fault fault);
    void SetDelay(std::chrono::milliseconds delay);
    /// An empty endpoint stands for all.
    std::vector<Request> Requests(const std::string& endpoint) const;
    std::size_t Count(const std::string& endpoint) const;
    void ClearRequests();

    /// Records a request and blocks for its delay, hold or stall. The result is the fault that remains to be applied.
    std::optional<Fault> Admit(const std::shared_ptr<Request>& request);
    /// Notes the outcome in an admitted request.
    void Conclude(Request& request, int status, Json reply);
    /// Ends every wait, now and later: those requests are reset.
    void Stop();

private:
    const bool m_recording;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    std::chrono::milliseconds m_delay{0};
    std::list<ScriptedFault> m_script;  ///< A list, so that a waiting request keeps its place while more is scripted.
    std::vector<std::shared_ptr<const Request>> m_requests;
};

}  // namespace LocalCloud
