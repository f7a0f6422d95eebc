#pragma once

#include <memory>

#include "platform/system/Memory.h"
#include "platform/system/UString.h"

namespace Quor::System::Http {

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
    struct State;

    CurlSession();
    ~CurlSession() override;

    std::unique_ptr<State> m_state;
};

}  // namespace Quor::System::Http
