#pragma once

#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace Quor::System::Http {

/// All of a request but its method and body: checked, signed and written as libcurl takes it.
struct RequestHead {
    std::string url;
    std::vector<std::string> headerLines;
};

/// `host` takes the place of the request's own. Throws `RequestFailure` for a request that must not go out.
RequestHead MakeRequestHead(const HttpRequest& request, const UString& host, SignatureStrategy strategy,
                            const Cirrel::Session::HttpClientConfiguration& configuration);

}  // namespace Quor::System::Http
