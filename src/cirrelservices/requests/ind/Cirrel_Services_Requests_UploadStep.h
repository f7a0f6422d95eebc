#pragma once

#include <cstddef>
#include <span>

#include "Cirrel_Services_Requests_Transport.h"

namespace Quor::Cirrel::Services::Requests {

/// The bytes that a request of an upload carries.
struct UploadPayload {
    UString contentType;
    decltype(HttpRequest::body) body;
};

/// One kind of request to the file service in the course of an upload. Any thread may call.
struct UploadStep {
    const char* operation = nullptr;
    /// What stands before the request's arguments in the trace.
    const char* argumentsLabel = "Body: \n";
    /// When false, success is 204, and only a 200 has its body read.
    bool answersWithBody = true;

    /// Sends once and logs. The arguments go as the body or, beside a payload, in the query.
    JsonResponse Send(const UString& ticket, JsonValueRef arguments) const;
    JsonResponse Send(const UString& ticket, JsonValueRef arguments, const UploadPayload& payload) const;

    /// Whether the response has the step's own success status and no error records.
    bool Succeeded(const JsonResponse& response) const;
    /// The same, for any one success status.
    bool AnsweredWith(int status, const JsonResponse& response) const;

    /// A body that reads `bytes`, which must outlive it. `traceDetail` opens the trace of each read.
    System::Http::CallbackBody MakeBody(std::span<const std::byte> bytes, const UString& traceDetail = {}) const;
};

}  // namespace Quor::Cirrel::Services::Requests
