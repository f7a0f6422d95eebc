#pragma once

#include "platform/http/HttpClientConfiguration.h"
#include "platform/http/HttpMessage.h"
#include "platform/http/detail/Channel.h"
#include "platform/http/detail/RequestHead.h"

namespace Quor::System::Http {

/// Sends a request over `channel` and returns the whole answer. Throws `RequestFailure` when there is none; the channel
/// must then be dropped.
HttpResponse Exchange(Channel& channel, const RequestHead& head, const HttpRequest& request,
                      const Cirrel::Session::HttpClientConfiguration& configuration);

}  // namespace Quor::System::Http
