#include "Cirrel_Services_Connector.h"

#include "Cirrel_Services_SessionService.h"

namespace Quor::Cirrel::Services {

using CloudGateway::Services::ICommonUtils;

XelString ToXelString(const UString& text)
{
    auto* utils = CommandIO::GetGatewayInterface<ICommonUtils>();
    return utils != nullptr ? utils->ToXelString(text) : XelString(text.str());
}

UString ToUString(const XelString& text)
{
    auto* utils = CommandIO::GetGatewayInterface<ICommonUtils>();
    return utils != nullptr ? utils->ToUString(text) : UString(text.str());
}

DataTypes::PendraDesignIdentifier IdentifyByPath(const UString& path)
{
    return {.Value = path.str(), .IdentifierType = DataTypes::IdentifierType::FilePath};
}

XelString Connector::GetSessionId()
{
    return ToXelString(SessionService::GetSessionId());
}

}  // namespace Quor::Cirrel::Services
