#pragma once

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/SessionServices.h"

namespace Quor::Cirrel::Services {

/// Always talks to the connector, whatever the mode.
class DebugService final : public Cloud::IDebugService {
public:
    static DebugService* GetInstance();

    UString ExecuteRawCommand(const UString& request) override;
    UString GetSessionId() override;
    void CreateAndSyncProject(const UString& inputPath, OperationError& errors) override;
    void DeleteAndUnSyncProject(const UString& project, OperationError& errors) override;

private:
    DebugService() = default;
};

}  // namespace Quor::Cirrel::Services
