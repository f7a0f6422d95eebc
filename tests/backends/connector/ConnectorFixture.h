#pragma once

#include <string>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "backends/connector/Connector.h"
#include "platform/gateway/CloudGateway.h"
#include "platform/system/Callbacks.h"
#include "tests/support/TempFolder.h"

namespace LocalConnector {

/// A connector with one registered client, reached the way a host reaches it.
class ConnectorFixture : public testing::Test {
protected:
    using Json = nlohmann::json;

    static Quor::CloudGateway::Services::IAppProxy& Proxy()
    {
        using Quor::CloudGateway::Services::ICloudConnector;
        return *Quor::System::LibraryCallbackRegistrant::GetInterface<ICloudConnector>()->GetAppProxy();
    }

    static Json Execute(const std::string& request) { return Json::parse(Proxy().ExecuteCommand(request).str()); }

    /// Adds to `keys` what they lack of a valid envelope.
    Json Send(const std::string& command, Json keys = Json::object()) const
    {
        keys.emplace("Command", command);
        keys.emplace("SessionId", m_sessionId);
        keys.emplace("Version", 1);
        return Execute(keys.dump());
    }

    static Json ByPath(const std::string& path) { return {{"Value", path}, {"IdentifierType", 0}}; }

    static Json OneError(ErrorCode code, const std::vector<std::string>& ids = {})
    {
        return Json::array({{{"ErrorCode", code}, {"Ids", ids}}});
    }

    Testing::TempFolder m_root;
    Connector m_connector{m_root.Path()};
    std::string m_sessionId = Json::parse(Proxy().RegisterClient("").str()).at("SessionId");
};

}  // namespace LocalConnector
