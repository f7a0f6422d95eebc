#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "backends/connector/Connector.h"
#include "backends/connector/Script.h"
#include "backends/connector/State.h"
#include "platform/gateway/CloudGateway.h"
#include "platform/system/Callbacks.h"

namespace LocalConnector {

namespace Services = Quor::CloudGateway::Services;

/// The connector as the host sees it: the gateway's interfaces, published while this lives. Any thread may call.
class Gateway final : public Services::ICloudConnector, public Services::IAppProxy, public Services::ICommonUtils {
public:
    using XelString = Services::XelString;

    /// The connector's state, and what steers and watches the traffic to it.
    struct Shared : State {
        using State::State;

        Scripts scripts;
        std::function<std::string()> scriptedRegistration;
        bool hasAppProxy = true;
        bool isRecording = true;
        std::vector<ReceivedCommand> received;
        int registrationCount = 0;
    };

    /// Holds the mutex for as long as it lives.
    class Access {
    public:
        Access(std::mutex& mutex, Shared& shared) : m_lock(mutex), m_shared(shared) {}

        Shared* operator->() const { return &m_shared; }
        Shared& operator*() const { return m_shared; }

    private:
        std::scoped_lock<std::mutex> m_lock;
        Shared& m_shared;
    };

    explicit Gateway(const std::string& root);

    Access Lock() { return {m_mutex, m_shared}; }
    /// Needs no lock, and must be waited on without one: a handler may send commands.
    EventThread& Events() { return m_shared.events; }

    IAppProxy* GetAppProxy() override;

    XelString ExecuteCommand(const XelString& request) override;
    XelString RegisterClient(const XelString& request) override;
    void UnregisterClient(const XelString& sessionId) override;
    void RegisterEventHandler(Services::IEventHandler& handler) override { Events().Register(handler); }
    void UnregisterEventHandler(Services::IEventHandler& handler) override { Events().Unregister(handler); }
    int GetConnectorState() override { return static_cast<int>(Lock()->settings.state); }
    bool IsConnectorRunning() override { return Lock()->settings.running; }
    bool IsConnected() override { return Lock()->settings.connected; }
    bool IsLoginRequired() override { return Lock()->settings.loginRequired; }

    XelString ToXelString(const Quor::UString& text) override { return text.str(); }
    Quor::UString ToUString(const XelString& text) override { return text.str(); }

private:
    std::mutex m_mutex;
    Shared m_shared;
    Quor::System::LibraryCallbackRegistrant m_connectorRegistrant;
    Quor::System::LibraryCallbackRegistrant m_utilsRegistrant;
};

}  // namespace LocalConnector
