#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/system/Immortal.h"
#include "platform/system/Memory.h"
#include "platform/system/UString.h"

namespace Quor::DataManagement {

/// The tables through which the host understands a back end's errors. A module fills them. Calling thread only.
class OperationErrorHandler : public INonTransferable {
public:
    using MessageAndCode = std::pair<UString, int>;

    static OperationErrorHandler* GetInstance();

    /// Connector code to host code.
    std::unordered_map<int, int>& GetErrorMap() { return m_errors; }
    std::unordered_map<int, std::pair<int, int>>& GetErrorCodeToServerErrorCodePairMap() { return m_serverCodes; }
    std::unordered_map<int, std::vector<MessageAndCode>>& GetServerErrorCodeToMessageTavoCodeVectorMap()
    {
        return m_serverMessages;
    }
    /// Operation context to the words that tell the user what was going on.
    std::unordered_map<int, UString>& GetContextMessageMap() { return m_contextMessages; }

    /// The host code for a connector code; `ErrorCode::Internal` for one without a row. It logs the error with the
    /// context's message and with `detail`.
    int GetMappedErrorCode(int connectorCode, const UString& detail, int context) const;

private:
    friend OperationErrorHandler& Immortal<OperationErrorHandler>();

    OperationErrorHandler() = default;

    std::unordered_map<int, int> m_errors;
    std::unordered_map<int, std::pair<int, int>> m_serverCodes;
    std::unordered_map<int, std::vector<MessageAndCode>> m_serverMessages;
    std::unordered_map<int, UString> m_contextMessages;
};

}  // namespace Quor::DataManagement
