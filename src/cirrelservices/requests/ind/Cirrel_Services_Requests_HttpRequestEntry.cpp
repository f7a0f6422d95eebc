#include "Cirrel_Services_Requests_HttpRequestEntry.h"

#include <chrono>
#include <string_view>

#include "Cirrel_Services_Requests_Redaction.h"
#include "Cirrel_Services_Requests_ResponseErrors.h"
#include "platform/system/PropertyVault.h"
#include "platform/system/Threading.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

constexpr int kMaxSends = 4;
constexpr std::chrono::milliseconds kFirstRetryWait{100};
constexpr const char* kCorrelationHeader = "X-Varnel-Correlation-Id";

/// How far a status stretches the waits between sends; 0 for one that is final.
int GetRetryFactor(int status)
{
    switch (status) {
    case HttpStatus::BadGateway:
    case HttpStatus::GatewayTimeout: return 1;
    case HttpStatus::RequestTimeout:
    case HttpStatus::BrokenTransfer:
    case HttpStatus::NoConnection: return 2;
    case HttpStatus::TooManyRequests:
    case HttpStatus::BandwidthLimitExceeded: return 3;
    default: return 0;
    }
}

/// The back end's search can lag behind a save, so a query that found nothing is worth repeating.
bool IsEmptyQueryResult(std::string_view serviceName, const JsonResponse& response)
{
    JsonValueRef results = response.body["results"];
    return serviceName == "QueryDesignRequestEntry" && response.status == HttpStatus::Ok && results.IsArray() &&
           results.GetArrayLength() == 0;
}

UString GetSessionKey()
{
    return System::PropertyVault::GetInstance()->GetValue("Borea::SessionKey");
}

std::vector<NameValue> MakeHeaders(const UString& correlation)
{
    const UString sessionKey = GetSessionKey();
    const UString correlationId = sessionKey + (sessionKey.empty() || correlation.empty() ? "" : ":") + correlation;

    if (correlationId.empty()) return {JsonContentTypeHeader(), DateHeader()};
    return {JsonContentTypeHeader(), {kCorrelationHeader, correlationId}, DateHeader()};
}

/// The correlation header holds the session key, so the log shows `correlation` in its place.
void LogRequest(const char* serviceName, const HttpRequest& request, JsonValueRef body, const UString& correlation)
{
    if (!IsDebugFlagSet(DebugFlag::kService)) return;

    ERROR_lprintf("[PDM::CloudService] %s send HTTP Request:\n    Host: %s\n    Path: %s\n    Request Body: %s\n",
                  serviceName, request.host.utf8_str(), request.path.utf8_str(), ForLog(body).utf8_str());
    for (const auto& [name, value] : request.headers) {
        ERROR_lprintf("Request Header: \"%s: %s\"\n", name.utf8_str(),
                      (name == kCorrelationHeader ? correlation : value).utf8_str());
    }
}

void LogFailedRequest(const char* serviceName, const HttpRequest& request, JsonValueRef body,
                      const UString& correlation)
{
    ERROR_lprintf(
        "[PDM::CloudService] %s HTTP Request:\n    Host: %s\n    Path: %s\n    Request Body: %s\n"
        "    Correlation Id: %s\n",
        serviceName, request.host.utf8_str(), request.path.utf8_str(), ForLog(body).utf8_str(), correlation.utf8_str());
}

void LogTaskStatus(const UString& taskId, const JsonResponse& response)
{
    if (response.status != HttpStatus::Ok) {
        ERROR_lprintf("GetTaskStatus[%s] failed:\n    Failure code: %d\n    Failure body:%s\n", taskId.utf8_str(),
                      response.status, ForLog(response.body).utf8_str());
    } else if (IsDebugFlagSet(DebugFlag::kService)) {
        ERROR_lprintf("[PDM::CloudService] GetTaskStatus response:\n           Code: %d\n           Body: \n%s\n",
                      response.status, ForLog(response.body).utf8_str());
    }
}

}  // namespace

void HttpRequestEntry::Post(const RequestPath& path)
{
    const UString host = GetApiHost();
    if (Prepare(host, path)) SendRequest(host, path);
}

void HttpRequestEntry::PostToDesigns(const ContextPtr& context, const char* operation)
{
    if (RequireContext(context)) Post(RequestPath::ForDesigns(*context, operation));
}

JsonValueRef HttpRequestEntry::GetResults() const
{
    static const JsonValue none;
    return GetStatus() == HttpStatus::Ok ? GetResponse()["results"] : none;
}

bool HttpRequestEntry::GetTaskStatus(const char* service, const UString& taskId)
{
    const UString host = GetApiHost();
    const RequestPath path{service, "task", "getTaskStatus", taskId};
    if (!Prepare(host, path)) return false;

    SendWithRetry({.method = HttpMethod::Get, .host = host, .path = path.GetText(), .headers = {DateHeader()}},
                  SignatureStrategy::NoBody, [&](int) { LogTaskStatus(taskId, m_response); });
    ProcessResponseErrors();
    return GetStatus() == HttpStatus::Ok;
}

bool HttpRequestEntry::SendRequest(const UString& host, const RequestPath& path)
{
    const UString correlation = System::PropertyVault::GetInstance()->GetValue("Borea::Correlation");
    const HttpRequest request{.method = HttpMethod::Post,
                              .host = host,
                              .path = path.GetText(),
                              .headers = MakeHeaders(correlation),
                              .body = m_body.ToJsonString()};
    LogRequest(GetServiceName(), request, m_body, correlation);

    SendWithRetry(request, SignatureStrategy::JsonBody, [&](int attempt) {
        if (IsSuccessStatus(GetStatus())) return LogResponse();
        if (attempt == 0) LogFailedRequest(GetServiceName(), request, m_body, correlation);
        LogFailure(attempt);
    });
    ProcessResponseErrors();
    return true;
}

OperationError HttpRequestEntry::ProcessErrors(const std::vector<int>& /*errorIndices*/, JsonValueRef errors) const
{
    ERROR_lprintf("Cloud Integration: General processing of error for %s\n", GetServiceName());

    OperationError filed;
    ForEachErrorData(errors, [&](int code, JsonValueRef data) {
        UString key = GetServiceName();
        UString message;
        for (const auto& [name, value] : data.Members()) {
            if (!value.IsString()) continue;
            if (name.contains("Id") || name.contains("Urn")) {
                key = value.AsString();
            } else {
                message += value.AsString() + "\n";
            }
        }
        filed.AddError(key, {.code = code, .message = message});
    });
    return filed;
}

void HttpRequestEntry::SendWithRetry(const HttpRequest& request, SignatureStrategy strategy,
                                     const std::function<void(int attempt)>& logAttempt)
{
    int factor = 0;
    for (int attempt = 0; ShouldRetry(factor) && WaitBeforeRetry(attempt, factor); ++attempt) {
        m_response = Send(request, strategy);
        logAttempt(attempt);
    }
}

void HttpRequestEntry::ProcessResponseErrors()
{
    // The host shows error values to its user.
    const auto read = [this](const std::vector<int>& errorIndices, JsonValueRef errors) {
        return ProcessErrors(errorIndices, Redact(errors, GetSessionKey()));
    };
    m_errors.MergeIn(WalkResponseErrors(GetServiceName(), GetStatus(), GetResponse(), read));
}

void HttpRequestEntry::LogResponse() const
{
    if (!IsDebugFlagSet(DebugFlag::kService)) return;
    ERROR_lprintf("[PDM::CloudService] %s response:\n           Code: %d\n           Body:\n%s\n", GetServiceName(),
                  GetStatus(), ForLog(GetResponse(), GetSessionKey()).utf8_str());
}

void HttpRequestEntry::LogFailure(int attempt) const
{
    ERROR_lprintf("%s(%d) failed:\n    Failure code: %d\n    Failure body:\n%s\n", GetServiceName(), attempt,
                  GetStatus(), ForLog(GetResponse(), GetSessionKey()).utf8_str());
}

bool HttpRequestEntry::Prepare(const UString& host, const RequestPath& path)
{
    m_response = {};
    const UString obstacle = FindObstacle(host, path);
    if (!obstacle.empty()) AddError(obstacle);
    return obstacle.empty();
}

bool HttpRequestEntry::ShouldRetry(int& factor) const
{
    factor = IsEmptyQueryResult(GetServiceName(), m_response) ? 1 : GetRetryFactor(GetStatus());
    return factor > 0 || GetStatus() == HttpStatus::NotSent;
}

bool HttpRequestEntry::WaitBeforeRetry(int attempt, int factor)
{
    if (attempt >= kMaxSends) return false;
    if (attempt > 0) System::Threading::Thread::Sleep(kFirstRetryWait * factor * (1 << (attempt - 1)));
    return true;
}

}  // namespace Quor::Cirrel::Services::Requests
