#pragma once

#include "platform/http/HttpClientConfiguration.h"
#include "platform/http/HttpMessage.h"
#include "platform/system/Memory.h"

namespace Quor::System::Http {

/// What a request's signature covers; see docs/signing.md.
enum class SignatureStrategy { NoBody = 1, JsonBody = 2, StreamedBody = 3 };

/// Sends signed requests. It is cheap to make: connections belong to the `CurlSession` and outlive it.
class HttpClient {
public:
    explicit HttpClient(Memory::SharedPtr<Cirrel::Session::HttpClientConfiguration> configuration);

    /// Sends once and waits for the whole answer. Redirects are not followed. Any thread may call.
    ///
    /// A transport failure is `NoConnection` or `BrokenTransfer`. A request that must not go out (a line break in a
    /// header, a dot segment in the path, a client without configuration) is `BadRequest`, and nothing is sent.
    /// What a callback throws is logged and breaks the transfer.
    ///
    /// The one exception to "once": when a kept connection dies before any byte of the answer, as it does when the
    /// server has just closed it for being idle, the request goes out again on a new connection.
    HttpResponse Send(const HttpRequest& request, SignatureStrategy strategy) const;

private:
    Memory::SharedPtr<Cirrel::Session::HttpClientConfiguration> m_configuration;
};

}  // namespace Quor::System::Http
