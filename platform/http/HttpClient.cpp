#include "platform/http/HttpClient.h"

#include <utility>

#include "platform/http/CurlSession.h"
#include "platform/http/detail/Channel.h"
#include "platform/http/detail/RequestFailure.h"
#include "platform/http/detail/RequestHead.h"
#include "platform/http/detail/Transfer.h"
#include "platform/system/Log.h"

namespace Quor::System::Http {
namespace {

/// The line leaves out the path, the query and the headers, which may hold tickets and keys.
HttpResponse Fail(const HttpRequest& request, int status, const char* reason)
{
    ERROR_lprintf("HTTP %s failed with status %d: %s\n", NameOf(request.method), status, reason);
    return {.code = status};
}

}  // namespace

HttpClient::HttpClient(Memory::SharedPtr<Cirrel::Session::HttpClientConfiguration> configuration)
    : m_configuration(std::move(configuration))
{}

HttpResponse HttpClient::Send(const HttpRequest& request, SignatureStrategy strategy) const
{
    if (m_configuration.isNull()) return Fail(request, HttpStatus::BadRequest, "The client has no configuration");

    CurlSession& session = *CurlSession::GetInstance();
    try {
        const RequestHead head = MakeRequestHead(request, session.RouteOf(request.host), strategy, *m_configuration);
        auto channel = session.TakeChannel();
        HttpResponse response = Exchange(*channel, head, request, *m_configuration);
        session.ReturnChannel(std::move(channel));
        return response;
    } catch (const RequestFailure& failure) {
        return Fail(request, failure.GetStatus(), failure.what());
    }
}

}  // namespace Quor::System::Http
