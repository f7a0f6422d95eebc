#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "backends/cloud/Request.h"

namespace LocalCloud {

/// What happens to a request in place of the ordinary answer.
struct Fault {
    enum class Kind { Answer, Reset, ShortBody, Stall, Hold, Body, IgnorePaging, EditJson };
    using JsonEdit = std::function<void(Json&)>;

    /// Answers with a body that is not JSON. The request has no effect.
    static Fault Status(int status, std::string text = "scripted failure");
    /// Answers with this JSON, so any reply can be staged, also a 200. The request has no effect.
    static Fault WithJson(int status, const Json& body);
    /// Resets the connection. The request has no effect.
    static Fault Reset() { return {Kind::Reset}; }
    /// The request takes effect, but the connection ends halfway through the reply's body (is reset, if it has none).
    static Fault ShortBody() { return {Kind::ShortBody}; }
    /// Stays silent until released or shut down, then resets the connection. The request has no effect.
    static Fault Stall() { return {Kind::Stall}; }
    /// Keeps the request waiting until released; it then proceeds as usual.
    static Fault Hold() { return {Kind::Hold}; }
    /// The request takes effect, but a file answer's body goes out changed; other answers go out as usual.
    static Fault Body(BodyChange change) { return {Kind::Body, {.change = change}}; }
    /// The request takes effect, answered as if its "SearchOptions" or "searchOptions" had skip 0.
    static Fault IgnorePaging() { return {Kind::IgnorePaging}; }
    /// The request takes effect, but its JSON answer, whether a success or a refusal, goes through `edit` before it
    /// is sent; an answer without JSON goes out as usual. The request is recorded with the answer before the edit.
    /// `edit` runs on a server thread, one call at a time, and must not call the cloud; what it throws resets the
    /// connection.
    static Fault EditJson(JsonEdit edit);

    Kind kind;
    Reply reply;    ///< What Answer sends, or the change that Body makes.
    JsonEdit edit;  ///< What EditJson does.
};

inline constexpr int kAlways = std::numeric_limits<int>::max();

/// Selects the requests that meet a fault. By default: the next one, whatever it is.
struct When {
    std::string endpoint;  ///< Empty for any.
    /// Empty for any. Runs on a server thread, one call at a time, and must not call the cloud.
    std::function<bool(const Request&)> matches;
    int nth = 1;    ///< The first to meet the fault, counting the selected requests from now.
    int times = 1;  ///< How many meet it, or kAlways.
};

/// Watches and ends one scripted fault. Copies share it, dropping them changes nothing, and any thread may call.
class ScriptedFault {
public:
    /// How many requests have met the fault.
    int Fired() const;
    /// Blocks until `count` requests have met the fault. False if they have not after half a minute.
    [[nodiscard]] bool WaitUntilFired(int count = 1) const;
    /// Ends the fault: waiting requests go on, and no later one meets it.
    void Release() const;

private:
    friend class Traffic;
    struct Progress;

    ScriptedFault(When when, Fault fault);
    /// Counts the request if it is selected; the result is the fault if the request meets it, else null.
    const Fault* Offer(const Request& request) const;
    void WaitUntilReleased() const;

    std::shared_ptr<Progress> m_progress;
};

}  // namespace LocalCloud
