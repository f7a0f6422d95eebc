#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/system/Immortal.h"
#include "platform/system/Memory.h"
#include "platform/system/UString.h"

namespace Quor::System::Http {

class Channel;

/// The process's HTTP state: the transfer library and the open connections. Any thread may call.
class CurlSession : public INonTransferable {
public:
    static CurlSession* GetInstance();

    /// Starts the transfer library. Further calls do nothing, and the first request does it when nobody has.
    void Initialize();

    /// From now on sends the requests for `host` to `target`, both written as in a client configuration.
    void RouteHost(const UString& host, const UString& target);

private:
    friend class HttpClient;
    friend CurlSession& Immortal<CurlSession>();

    CurlSession();
    ~CurlSession() override;

    UString RouteOf(const UString& host) const;

    /// The channel that was used last, whose connections are the likeliest to be alive, or a new one.
    std::unique_ptr<Channel> TakeChannel();
    void ReturnChannel(std::unique_ptr<Channel> channel);

    std::once_flag m_initialized;
    mutable std::mutex m_mutex;
    std::unordered_map<UString, UString> m_routes;
    std::vector<std::unique_ptr<Channel>> m_idleChannels;
};

}  // namespace Quor::System::Http
