#pragma once

#include <functional>
#include <vector>

#include "Cirrel_Services_Requests_ReportingRequestEntry.h"
#include "Cirrel_Services_Requests_RequestPath.h"
#include "Cirrel_Services_Requests_Transport.h"

namespace Quor::Cirrel::Services::Requests {

/// Base of the entries that send a JSON body to the back end.
///
/// A derived entry builds `m_body` in its constructor and posts it in `Execute`. Posting blocks, retries included, and
/// throws nothing: a request that failed or could not be sent leaves at least one error in `GetOperationError`.
class HttpRequestEntry : public ReportingRequestEntry {
public:
    using ReportingRequestEntry::ReportingRequestEntry;

    /// The status and the body of the last response; `HttpStatus::NotSent` and null before the first.
    int GetStatus() const { return m_response.status; }
    JsonValueRef GetResponse() const { return m_response.body; }

protected:
    /// Sends the request to `path` on the API host. An entry may post again.
    void Post(const RequestPath& path);
    /// Posts to an operation on the designs of a container. `context` may be null, which is an error.
    void PostToDesigns(const ContextPtr& context, const char* operation);

    /// The "results" of the last response; null unless its status is 200.
    JsonValueRef GetResults() const;

    /// Reads a server task's status once, into the response, and files its errors. Returns whether it was read.
    bool GetTaskStatus(const char* service, const UString& taskId);

    /// Posts `m_body` and files the errors of the response.
    virtual bool SendRequest(const UString& host, const RequestPath& path);

    /// See `ErrorRecordsReader`. This one files each value under the id or urn that it names, if it names one.
    virtual OperationError ProcessErrors(const std::vector<int>& errorIndices, JsonValueRef errors) const;

    /// Sends the request up to four times, for as long as the answer invites it, and calls `logAttempt` after each.
    void SendWithRetry(const HttpRequest& request, SignatureStrategy strategy,
                       const std::function<void(int attempt)>& logAttempt);

    void ProcessResponseErrors();

    /// Logs the last response as a success, when tracing, or as the failure of an attempt.
    void LogResponse() const;
    void LogFailure(int attempt) const;

    JsonValue m_body = JsonValue::Object();

private:
    /// Forgets the last response. Returns false, with an error filed, when the next request cannot be sent.
    bool Prepare(const UString& host, const RequestPath& path);

    /// Whether the last response calls for a send, and by which factor to stretch the wait before it.
    bool ShouldRetry(int& factor) const;
    static bool WaitBeforeRetry(int attempt, int factor);

    JsonResponse m_response;
};

}  // namespace Quor::Cirrel::Services::Requests
