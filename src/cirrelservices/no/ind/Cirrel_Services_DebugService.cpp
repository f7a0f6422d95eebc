#include "Cirrel_Services_DebugService.h"

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_SessionService.h"
#include "connector_commands/data_management/ContainerCommands.h"

namespace Quor::Cirrel::Services {

using namespace CommandIO::DataManagement;

DebugService* DebugService::GetInstance()
{
    static DebugService instance;
    return &instance;
}

UString DebugService::ExecuteRawCommand(const UString& request)
{
    auto* appProxy = CommandIO::GetAppProxy();
    if (!QUOR_ALWAYS(appProxy != nullptr)) return {};
    return ToUString(appProxy->ExecuteCommand(ToXelString(request)));
}

UString DebugService::GetSessionId()
{
    return SessionService::GetSessionId();
}

void DebugService::CreateAndSyncProject(const UString& inputPath, OperationError& errors)
{
    Connector::Send(PendraCreateAndSyncProjectInput{.InputPath = ToXelString(inputPath)}, ErrorContext::None, errors);
}

void DebugService::DeleteAndUnSyncProject(const UString& project, OperationError& errors)
{
    Connector::Send(PendraDeleteAndUnSyncProjectInput{.Project = ToXelString(project)}, ErrorContext::None, errors);
}

}  // namespace Quor::Cirrel::Services
