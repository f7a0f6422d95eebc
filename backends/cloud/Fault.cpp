/*
 * Builds scripted faults and decides which requests meet them. Copies of a ScriptedFault share one
 * Progress, whose mutex guards the counters and the released flag. Offer counts requests in, and
 * both it and Release wake the threads that wait on the shared condition.
 */
#include "backends/cloud/Fault.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace LocalCloud {

namespace {
constexpr std::chrono::seconds kPatience{30};
}

Fault Fault::Status(int status, std::string text)
{
    return {Kind::Answer, {.status = status, .contentType = "text/plain", .text = std::move(text)}};
}

Fault Fault::WithJson(int status, const Json& body)
{
    // The text is made here, so JSON that cannot be written, such as a string that is not UTF-8,
    // throws at the caller who scripts it.
    return {Kind::Answer, {.status = status, .contentType = kJsonContentType, .text = body.dump()}};
}

Fault Fault::EditJson(JsonEdit edit)
{
    // Copies of the fault go to each request that meets it, so they share the lock that keeps the calls apart.
    auto mutex = std::make_shared<std::mutex>();
    return {Kind::EditJson, {}, [mutex, edit = std::move(edit)](Json& json) {
                const std::scoped_lock lock(*mutex);
                edit(json);
            }};
}

// `when` and `fault` are const, so the pointer that Offer returns can be read without the mutex
// for as long as a ScriptedFault keeps this alive.
struct ScriptedFault::Progress {
    Progress(When selection, Fault scripted) : when(std::move(selection)), fault(std::move(scripted)) {}

    const When when;
    const Fault fault;
    std::mutex mutex;
    std::condition_variable changed;
    int selected = 0;
    int fired = 0;
    bool released = false;
};

ScriptedFault::ScriptedFault(When when, Fault fault)
    : m_progress(std::make_shared<Progress>(std::move(when), std::move(fault)))
{}

int ScriptedFault::Fired() const
{
    const std::scoped_lock lock(m_progress->mutex);
    return m_progress->fired;
}

bool ScriptedFault::WaitUntilFired(int count) const
{
    std::unique_lock lock(m_progress->mutex);
    // The condition is tested before sleeping, so a count already reached returns at once.
    return m_progress->changed.wait_for(lock, kPatience, [&] { return m_progress->fired >= count; });
}

void ScriptedFault::Release() const
{
    const std::scoped_lock lock(m_progress->mutex);
    m_progress->released = true;
    m_progress->changed.notify_all();
}

const Fault* ScriptedFault::Offer(const Request& request) const
{
    Progress& progress = *m_progress;
    const When& when = progress.when;
    const std::scoped_lock lock(progress.mutex);
    if (progress.released || progress.fired >= when.times) return nullptr;
    if (!when.endpoint.empty() && when.endpoint != request.endpoint) return nullptr;
    // Runs under the mutex, which keeps the calls for one fault apart.
    if (when.matches && !when.matches(request)) return nullptr;
    // With nth = 2 and times = 2, the first selected request passes, the second and third meet the
    // fault, and the fourth is turned away above by `fired`.
    if (++progress.selected < when.nth) return nullptr;
    ++progress.fired;
    progress.changed.notify_all();
    return &progress.fault;
}

void ScriptedFault::WaitUntilReleased() const
{
    std::unique_lock lock(m_progress->mutex);
    // Has no time limit: without a Release the thread stays here.
    m_progress->changed.wait(lock, [&] { return m_progress->released; });
}

}  // namespace LocalCloud
