#pragma once

#include "platform/framework/IEventHandler.h"
#include "platform/framework/XelString.h"
#include "platform/system/Memory.h"
#include "platform/system/UString.h"

// The way to the desktop connector. The gateway library publishes `ICloudConnector` and `ICommonUtils` with a
// `System::LibraryCallbackRegistrant`. The module calls all of this on the host's calling thread.

namespace Quor::CloudGateway::Services {

using Varnel::Pelk::Xel::Core::XelString;
using Varnel::Pelk::Xel::SDK::Core::Events::IEventHandler;

inline constexpr const char* kGatewayLibraryName = "libcloudgateway";

class IAppProxy : public INonTransferable {
public:
    /// Runs a JSON command and returns the JSON reply, without a time-out.
    virtual XelString ExecuteCommand(const XelString& request) = 0;
    /// Returns a JSON reply with the new "SessionId".
    virtual XelString RegisterClient(const XelString& request) = 0;
    virtual void UnregisterClient(const XelString& sessionId) = 0;
    /// The caller keeps `handler` alive until it has unregistered it.
    virtual void RegisterEventHandler(IEventHandler& handler) = 0;
    /// On return `handler` is not running and will not be called again.
    virtual void UnregisterEventHandler(IEventHandler& handler) = 0;
    /// 0 not installed, 1 stopped, 3 running; anything else while it starts.
    virtual int GetConnectorState() = 0;
    virtual bool IsConnectorRunning() = 0;
    virtual bool IsConnected() = 0;
    virtual bool IsLoginRequired() = 0;
};

class ICloudConnector : public INonTransferable {
public:
    static constexpr const char* kLibraryName = kGatewayLibraryName;

    /// Owned by the gateway; null when there is no connector.
    virtual IAppProxy* GetAppProxy() = 0;
};

class ICommonUtils : public INonTransferable {
public:
    static constexpr const char* kLibraryName = kGatewayLibraryName;

    virtual XelString ToXelString(const UString& text) = 0;
    virtual UString ToUString(const XelString& text) = 0;
};

}  // namespace Quor::CloudGateway::Services
