#pragma once

#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace Quor::System::Http {

/// The headers of docs/signing.md for a request with that target, which is its path and query as they are sent.
/// Throws `RequestFailure` when the strategy cannot cover the request's body.
std::vector<NameValue> Sign(const HttpRequest& request, const std::string& target, SignatureStrategy strategy,
                            const Cirrel::Session::HttpClientConfiguration& configuration);

}  // namespace Quor::System::Http
