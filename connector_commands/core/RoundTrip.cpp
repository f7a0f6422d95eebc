/*
 * Carries a request to the connector and turns whatever goes wrong on the way into a log line and
 * an empty optional, from which `RoundTrip` makes its error record.
 */
#include "connector_commands/core/RoundTrip.h"

#include <exception>

#include "platform/system/Log.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO {

using Quor::CloudGateway::Services::IAppProxy;
using Quor::CloudGateway::Services::ICloudConnector;

IAppProxy* GetAppProxy()
{
    auto* const connector = GetGatewayInterface<ICloudConnector>();
    return connector != nullptr ? connector->GetAppProxy() : nullptr;
}

std::optional<XelString> Detail::Execute(const char* command, const XelString& request)
{
    // `ToJson` returns an empty text when it cannot write the request, so nothing is sent.
    if (request.IsEmpty()) {
        LogFailure(command, "the request holds a text that is not UTF-8");
        return std::nullopt;
    }
    try {
        // The proxy is looked up for each command, not kept. Exceptions from the lookup and the
        // call both end in the handlers below.
        if (IAppProxy* const appProxy = GetAppProxy()) return appProxy->ExecuteCommand(request);
        LogFailure(command, "the connector was not found");
    } catch (const std::exception& exception) {
        LogFailure(command, exception.what());
    } catch (...) {
        LogFailure(command, "the gateway raised an unknown error");
    }
    return std::nullopt;
}

void Detail::LogFailure(const char* command, const char* reason)
{
    Quor::ERROR_lprintf("Cloud Integration: Connector command %s failed: %s\n", command, reason);
}

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO
