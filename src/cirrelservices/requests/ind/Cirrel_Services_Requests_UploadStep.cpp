#include "Cirrel_Services_Requests_UploadStep.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "Cirrel_Services_Requests_Redaction.h"
#include "Cirrel_Services_Requests_ResponseErrors.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

/// One request of a step, as the log shows it.
class StepLog {
public:
    StepLog(const UploadStep& step, const UString& ticket, const UString& host, JsonValueRef arguments)
        : m_step(step), m_ticket(ticket), m_host(host), m_arguments(arguments)
    {}

    void Request() const
    {
        if (!IsDebugFlagSet(DebugFlag::kService)) return;
        ERROR_lprintf("[PDM::CloudService] %s request:\n%s\n", m_step.operation,
                      Describe(m_step.argumentsLabel).utf8_str());
    }

    void Success(const JsonResponse& response) const
    {
        if (!IsDebugFlagSet(DebugFlag::kService)) return;
        if (m_step.answersWithBody) {
            ERROR_lprintf("[PDM::CloudService] %s response:\n    Code: %d\n    Body: \n%s\n", m_step.operation,
                          response.status, ForLog(response.body, m_ticket).utf8_str());
        } else {
            ERROR_lprintf("[PDM::CloudService] %s response:\n           Code: %d\n", m_step.operation, response.status);
        }
    }

    void Failure(const JsonResponse& response) const
    {
        const UString body = "    Failure body:\n" + ForLog(response.body, m_ticket) + "\n";
        ERROR_lprintf("Failed %s\n%s\n    Failure code: %d\n%s", m_step.operation, Describe("Body: \n").utf8_str(),
                      response.status, m_step.answersWithBody ? body.utf8_str() : "");
    }

private:
    UString Describe(const char* argumentsLabel) const
    {
        return System::Format("    Host: %s\n    Path: %s\n    %s%s", m_host.utf8_str(),
                              RequestPath::ForTicket(m_step.operation, m_ticket).ForLog().utf8_str(), argumentsLabel,
                              ForLog(m_arguments, m_ticket).utf8_str());
    }

    const UploadStep& m_step;
    const UString& m_ticket;
    const UString& m_host;
    JsonValueRef m_arguments;
};

/// Addresses `request`, which has its headers and its body, and sends it.
JsonResponse Exchange(const UploadStep& step, const UString& ticket, JsonValueRef arguments, HttpRequest request,
                      SignatureStrategy strategy)
{
    request.method = HttpMethod::Post;
    request.host = GetFileServiceHost();
    request.path = RequestPath::ForTicket(step.operation, ticket).GetText();
    request.headers.push_back(DateHeader());

    const StepLog log(step, ticket, request.host, arguments);
    log.Request();
    JsonResponse response = Send(request, strategy);
    // Only its body tells whether an unexpected 200 is a refusal.
    if (!step.answersWithBody && response.status != HttpStatus::Ok) response.body = {};

    if (step.Succeeded(response)) {
        log.Success(response);
    } else {
        log.Failure(response);
    }
    return response;
}

}  // namespace

JsonResponse UploadStep::Send(const UString& ticket, JsonValueRef arguments) const
{
    return Exchange(*this, ticket, arguments, {.headers = {JsonContentTypeHeader()}, .body = arguments.ToJsonString()},
                    SignatureStrategy::JsonBody);
}

JsonResponse UploadStep::Send(const UString& ticket, JsonValueRef arguments, const UploadPayload& payload) const
{
    return Exchange(*this, ticket, arguments,
                    {.query = {{"json", arguments.ToJsonString()}},
                     .headers = {{"Content-Type", payload.contentType}},
                     .body = payload.body},
                    SignatureStrategy::StreamedBody);
}

bool UploadStep::Succeeded(const JsonResponse& response) const
{
    return AnsweredWith(answersWithBody ? HttpStatus::Ok : HttpStatus::NoContent, response);
}

bool UploadStep::AnsweredWith(int status, const JsonResponse& response) const
{
    const auto ignoreDetails = [](const std::vector<int>&, JsonValueRef) { return OperationError(); };
    return response.status == status &&
           !WalkResponseErrors(operation, response.status, response.body, ignoreDetails).HasAnyErrors();
}

System::Http::CallbackBody UploadStep::MakeBody(std::span<const std::byte> bytes, const UString& traceDetail) const
{
    const auto read = [bytes, traceDetail, name = operation](char* buffer, std::size_t size, std::size_t count,
                                                             std::int64_t position) {
        const std::size_t offset = std::min(static_cast<std::size_t>(position), bytes.size());
        if (IsDebugFlagSet(DebugFlag::kFileUpload)) {
            ERROR_lprintf(
                "[PDM::CloudService] %s ReadDataFn:\n%s           size: %zu\n           nmemb: %zu\n"
                "           content->len: %zu\n           content->pos: %zu\n",
                name, traceDetail.utf8_str(), size, count, bytes.size(), offset);
        }
        const auto piece = bytes.subspan(offset, std::min(size * count, bytes.size() - offset));
        std::memcpy(buffer, piece.data(), piece.size());
        return piece.size();
    };
    return {std::ssize(bytes), read};
}

}  // namespace Quor::Cirrel::Services::Requests
