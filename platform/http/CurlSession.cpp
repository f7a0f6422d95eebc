#include "platform/http/CurlSession.h"

#include "platform/http/detail/Channel.h"

namespace Quor::System::Http {

CurlSession::CurlSession() = default;
CurlSession::~CurlSession() = default;

CurlSession* CurlSession::GetInstance()
{
    return &Immortal<CurlSession>();
}

void CurlSession::Initialize()
{
    // A failure shows when a channel is made.
    std::call_once(m_initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlSession::RouteHost(const UString& host, const UString& target)
{
    const std::lock_guard lock(m_mutex);
    m_routes[host] = target;
}

UString CurlSession::RouteOf(const UString& host) const
{
    const std::lock_guard lock(m_mutex);
    const auto route = m_routes.find(host);
    return route != m_routes.end() ? route->second : host;
}

std::unique_ptr<Channel> CurlSession::TakeChannel()
{
    Initialize();
    const std::lock_guard lock(m_mutex);
    if (m_idleChannels.empty()) return std::make_unique<Channel>();

    auto channel = std::move(m_idleChannels.back());
    m_idleChannels.pop_back();
    return channel;
}

void CurlSession::ReturnChannel(std::unique_ptr<Channel> channel)
{
    const std::lock_guard lock(m_mutex);
    m_idleChannels.push_back(std::move(channel));
}

}  // namespace Quor::System::Http
