/*
 * Stands in for the connector so that tests can see the requests and choose the outcome of each
 * call. Constructing a ScriptedGateway publishes it, and its public fields may be changed between
 * calls.
 */
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "connector_commands/core/RoundTrip.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO {

/// A gateway, published while it lives, that records requests and gives a set reply.
class ScriptedGateway : public Quor::CloudGateway::Services::ICloudConnector,
                        private Quor::CloudGateway::Services::IAppProxy {
public:
    std::vector<std::string> requests;
    std::string reply;
    std::function<void()> onExecute = [] {};
    bool hasProxy = true;

private:
    // Read at each call, so a test can withdraw the connector while the gateway still lives.
    IAppProxy* GetAppProxy() override { return hasProxy ? this : nullptr; }

    XelString ExecuteCommand(const XelString& request) override
    {
        // Recorded before the hook runs, so that a request whose hook throws still counts.
        requests.push_back(request.str());
        onExecute();
        return reply;
    }

    XelString RegisterClient(const XelString&) override { return {}; }
    void UnregisterClient(const XelString&) override {}
    void RegisterEventHandler(Core::Events::IEventHandler&) override {}
    void UnregisterEventHandler(Core::Events::IEventHandler&) override {}
    int GetConnectorState() override { return 0; }
    bool IsConnectorRunning() override { return true; }
    bool IsConnected() override { return true; }
    bool IsLoginRequired() override { return false; }

    // Declared last, so it is built after the fields that a call uses and destroyed before them.
    Quor::System::LibraryCallbackRegistrant m_registrant{std::type_identity<ICloudConnector>{}, *this};
};

/// Whether the output holds just the round trip's own error record.
inline bool HasRoundTripFailed(const CommandOutputBase& output)
{
    // The code -1 sets this record apart from a malformed one in a reply, which reads as 0.
    return output.Errors.size() == 1 && output.Errors[0].ErrorCode == -1 && output.Errors[0].Ids.empty();
}

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO
