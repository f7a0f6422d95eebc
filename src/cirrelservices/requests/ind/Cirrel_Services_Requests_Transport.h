#pragma once

#include "Cirrel_Services_HostTypes.h"
#include "Cirrel_Services_Requests_RequestPath.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"

// One request to the session's REST back end, without retry or meaning. Any thread may call.

namespace Quor::Cirrel::Services::Requests {

using JSON::JsonValue;
using JSON::JsonValueRef;
using System::Http::HttpMethod;
using System::Http::HttpRequest;
using System::Http::NameValue;
using System::Http::SignatureStrategy;
namespace HttpStatus = System::Http::HttpStatus;

/// A response with its body parsed; that is null when it is not JSON.
struct JsonResponse {
    int status = HttpStatus::NotSent;
    JsonValue body;
};

/// `context`, or the session's when that is null. The result may still be null.
ContextPtr OrSessionContext(ContextPtr context);

/// The session's hosts. Each is empty when the session has no REST client.
UString GetApiHost();
UString GetFileServiceHost();

/// Why no request can go to that path of that host; empty when one can.
UString FindObstacle(const UString& host, const RequestPath& path);

NameValue JsonContentTypeHeader();
NameValue DateHeader();

/// Sends the request once, with the session's client configuration, and waits for the answer.
JsonResponse Send(const HttpRequest& request, SignatureStrategy strategy);

}  // namespace Quor::Cirrel::Services::Requests
