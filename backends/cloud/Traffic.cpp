/*
 * Lets requests in, one call of Admit each, and notes their outcome through Conclude. The record
 * shares each request object with its caller, so an outcome noted later shows up in it. One mutex
 * guards the script, the delay, the record and the stop flag, and it is given up during every wait
 * so that other requests and Stop can proceed.
 */
#include "backends/cloud/Traffic.h"

#include <algorithm>

namespace LocalCloud {

namespace {

bool IsFor(const Request& request, const std::string& endpoint)
{
    return endpoint.empty() || request.endpoint == endpoint;
}

}  // namespace

ScriptedFault Traffic::Script(When when, Fault fault)
{
    const std::scoped_lock lock(m_mutex);
    m_script.push_back({std::move(when), std::move(fault)});
    return m_script.back();
}

void Traffic::SetDelay(std::chrono::milliseconds delay)
{
    const std::scoped_lock lock(m_mutex);
    m_delay = delay;
}

std::vector<Request> Traffic::Requests(const std::string& endpoint) const
{
    const std::scoped_lock lock(m_mutex);
    std::vector<Request> requests;
    for (const auto& request : m_requests) {
        // Copied under the lock, so the caller's snapshot is unaffected by a later Conclude.
        if (IsFor(*request, endpoint)) requests.push_back(*request);
    }
    return requests;
}

std::size_t Traffic::Count(const std::string& endpoint) const
{
    const std::scoped_lock lock(m_mutex);
    return std::ranges::count_if(m_requests, [&](const auto& request) { return IsFor(*request, endpoint); });
}

void Traffic::ClearRequests()
{
    const std::scoped_lock lock(m_mutex);
    m_requests.clear();
}

std::optional<Fault> Traffic::Admit(const std::shared_ptr<Request>& request)
{
    std::unique_lock lock(m_mutex);
    // After a stop, requests are reset without being recorded.
    if (m_stopped) return Fault::Reset();
    if (m_recording) m_requests.push_back(request);

    const Fault* fault = nullptr;
    // Faults are offered the request in scripted order; the first that accepts it ends the search,
    // and later ones never see it.
    const auto met = std::ranges::find_if(m_script, [&](const auto& each) { return fault = each.Offer(*request); });
    if (fault && (fault->kind == Fault::Kind::Hold || fault->kind == Fault::Kind::Stall)) {
        // Waiting with the mutex held would block Stop, which needs it to release this very
        // request.
        lock.unlock();
        met->WaitUntilReleased();
        lock.lock();
    }
    if (m_delay.count() > 0) m_stopping.wait_for(lock, m_delay, [&] { return m_stopped; });

    // A stall ends in a reset once released, whereas a released hold lets the request go on as if
    // there had been no fault.
    if (m_stopped || (fault && fault->kind == Fault::Kind::Stall)) return Fault::Reset();
    if (!fault || fault->kind == Fault::Kind::Hold) return std::nullopt;
    return *fault;
}

void Traffic::Conclude(Request& request, int status, Json reply)
{
    // Without recording, the request is in no list, and its status and reply stay as they were.
    if (!m_recording) return;
    const std::scoped_lock lock(m_mutex);
    request.status = status;
    request.reply = std::move(reply);
}

void Traffic::Stop()
{
    const std::scoped_lock lock(m_mutex);
    // Released requests must take the mutex again before they go on, so they find this flag set
    // and end as resets.
    m_stopped = true;
    m_stopping.notify_all();
    for (const ScriptedFault& scripted : m_script) {
        scripted.Release();
    }
}

}  // namespace LocalCloud
