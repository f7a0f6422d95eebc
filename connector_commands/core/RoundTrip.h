#pragma once

#include <concepts>
#include <optional>

#include "connector_commands/core/Command.h"
#include "platform/gateway/CloudGateway.h"
#include "platform/system/Callbacks.h"

// The road to the connector. Everything runs on the calling thread and takes no lock.

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO {

/// The gateway's `ICloudConnector` or `ICommonUtils`; null when it is not published. The gateway owns it and may
/// withdraw it, so look it up at each use.
template <class Interface>
Interface* GetGatewayInterface()
{
    return Quor::System::LibraryCallbackRegistrant::GetInterface<Interface>();
}

/// The connector's proxy, owned by the gateway; null when gateway or proxy is missing. Look it up at each use.
Quor::CloudGateway::Services::IAppProxy* GetAppProxy();

namespace Detail {

/// The connector's reply; nothing, with the reason logged, when the request is empty or did not get through.
std::optional<XelString> Execute(const char* command, const XelString& request);
void LogFailure(const char* command, const char* reason);

}  // namespace Detail

/// Sends a command and waits for its reply, without time-out or retry.
///
/// Every failure shows in the output's `Errors`. When the request cannot be written, the connector cannot be found,
/// the gateway throws or the reply is unreadable, they hold one record: `RoundTripFailed`, without ids. An empty reply
/// and one without "Errors" are successes.
template <class Input>
typename Input::Output RoundTrip(Input input, const XelString& sessionId)
{
    input.Command = Input::kCommand;
    input.SessionId = sessionId;
    if constexpr (std::derived_from<Input, VersionedCommandInputBase>) input.Version = Input::kVersion;

    typename Input::Output output;
    if (const auto reply = Detail::Execute(Input::kCommand, input.ToJson())) {
        if (output.FromJson(*reply)) return output;
        Detail::LogFailure(Input::kCommand, "the reply is unreadable");
    }
    output.Errors.push_back({.ErrorCode = Error::ConnectorErrorCode::RoundTripFailed});
    return output;
}

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO
