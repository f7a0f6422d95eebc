#include "platform/data_management/OperationErrorHandler.h"

#include "platform/system/Error.h"
#include "platform/system/Log.h"

namespace Quor::DataManagement {

OperationErrorHandler* OperationErrorHandler::GetInstance()
{
    return &Immortal<OperationErrorHandler>();
}

int OperationErrorHandler::GetMappedErrorCode(int connectorCode, const UString& detail, int context) const
{
    const auto row = m_errors.find(connectorCode);
    const int hostCode = row != m_errors.end() ? row->second : ErrorCode::Internal;

    UString line = System::Format("Connector error %d is host error %d.", connectorCode, hostCode);
    const auto message = m_contextMessages.find(context);
    if (message != m_contextMessages.end()) line += " " + message->second;
    if (!detail.empty()) line += " " + detail;
    ERROR_lprintf("%s\n", line.utf8_str());
    return hostCode;
}

}  // namespace Quor::DataManagement
