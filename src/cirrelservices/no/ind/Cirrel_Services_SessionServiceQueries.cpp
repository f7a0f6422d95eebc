#include <algorithm>
#include <exception>
#include <utility>

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_CoreService.h"
#include "Cirrel_Services_PathUtils.h"
#include "Cirrel_Services_Requests_CreateProjectRequestEntry.h"
#include "Cirrel_Services_Requests_DeleteProjectRequestEntry.h"
#include "Cirrel_Services_SessionService.h"
#include "connector_commands/data_management/ContainerCommands.h"
#include "connector_commands/data_management/RevisionCommands.h"
#include "connector_commands/generic/PluginCommands.h"
#include "connector_commands/generic/SessionCommands.h"
#include "platform/model/ContainerInfo.h"
#include "platform/model/DocumentManager.h"
#include "platform/model/SessionManager.h"

// The session service's containers and projects, and its questions to the connector.

namespace Quor::Cirrel::Services {
namespace {

using namespace CommandIO::DataManagement;
using namespace CommandIO::Generic;
using DataTypes::ContainerType;
using Session::SessionManager;

constexpr const char* kHostPluginName = "TavoPlugin";

const char* ToText(ContainerType type)
{
    switch (type) {
    case ContainerType::Project: return "project";
    case ContainerType::Library: return "library";
    case ContainerType::Home: return "home";
    }
    return "";
}

ContainerPtr MakeContainer(const DataTypes::PendraContainerInformation& record)
{
    const auto space = record.CollaborationSpace.value_or(DataTypes::PendraCollaborationSpace{});
    const ContextPtr context = Session::DocumentManager::GetInstance()->AddDocumentContext(
        ToUString(space.CollaborationSpaceId), ToUString(record.ContainerId), ToText(record.ContainerType));

    auto container = MakeShared<Model::ContainerInfo>(context, ToUString(record.ContainerName));
    container->SetPendraMonitoredLocation(ToUString(record.LocalFilePath));
    return container;
}

bool IsNamedBefore(const ContainerPtr& left, const ContainerPtr& right)
{
    return left->GetContainerName().collate(right->GetContainerName()) < 0;
}

/// Fills the empty list: home first, or else the first one received, then the others by name. Returns false when the
/// connector could not be asked.
bool ListContainers(Containers& containers)
try {
    const auto reply = Connector::Send(
        PendraGetAvailableContainersInput{.ContainerType = {ContainerType::Project, ContainerType::Home}});
    for (const auto& record : reply.ContainerInformation) {
        const bool isHome = record.ContainerType == ContainerType::Home;
        containers.insert(isHome ? containers.begin() : containers.end(), MakeContainer(record));
    }
    if (!containers.empty()) std::sort(containers.begin() + 1, containers.end(), IsNamedBefore);
    return reply.Errors.empty() || reply.Errors.front().ErrorCode != Pendra::Error::RoundTripFailed;
} catch (const std::exception&) {
    return false;
}

bool IsAccessDenied(const ContainerPtr& container)
{
    bool granted = true;
    CoreService::GetInstance()->GetAccessPermission(container->GetPendraMonitoredLocation(), FileType::Directory,
                                                    granted);
    return !granted;
}

UString GetFirstPattern(const std::vector<DataTypes::PendraNamingRuleDefinition>& rules)
{
    return rules.empty() ? UString() : ToUString(rules.front().Pattern);
}

void FetchNamingRules()
{
    const auto reply = Connector::Send(PendraGetNamingRuleForTypeInput{.ComponentType = "Design"});
    if (reply.ComponentNamingRule.empty()) return ERROR_lprintf("Component Naming Rule received is empty\n");

    SessionManager::GetInstance()->SetComponentNamingRules(GetFirstPattern(reply.ComponentNamingRule),
                                                           GetFirstPattern(reply.ComponentRevisionNamingRule));
}

/// Leaves `extensions` alone on failure.
void FetchFileExtensions(const UString& collabSpaceId, const UString& datasetType,
                         std::unordered_set<UString>& extensions)
{
    const auto reply =
        Connector::Send(PendraGetFileExtensionsForDatasetTypeInput{.DatasetType = ToXelString(datasetType),
                                                                   .DomainName = "mechanicalcaddomain",
                                                                   .CollaborationSpaceId = ToXelString(collabSpaceId)});
    if (!reply.Errors.empty()) return;

    extensions.clear();
    for (const XelString& extension : reply.FileExtensions) {
        extensions.insert(ToUString(extension));
    }
    SessionManager::GetInstance()->SetDsFileExtensions(collabSpaceId, datasetType, extensions);
}

}  // namespace

ContextPtr SessionService::GetContextInfo()
{
    return SessionManager::GetInstance()->GetContextInfo();
}

void SessionService::SetContextInfo(const ContextPtr& context)
{
    if (context) {
        ERROR_lprintf(
            "Cloud Integration: SetContextInfo \n    collaborationSpaceId: %s\n    containerType: %s\n"
            "    containerId: %s\n",
            context->GetCollaborationSpaceId().utf8_str(), context->GetContainerType().utf8_str(),
            context->GetContainerId().utf8_str());
    }
    SessionManager::GetInstance()->SetContextInfo(context);
}

bool SessionService::CanListContainers()
{
    return !Utils::IsRunningInBoreaMode() && IsCloudConnected();
}

const Containers& SessionService::GetAvailableContainers()
{
    if (!CanListContainers()) return m_containers;

    if (m_projectsUpdated.exchange(false)) m_containers.clear();
    if (m_containers.empty() && !ListContainers(m_containers)) ERROR_lprintf("***Failed to get list of projects\n");
    return m_containers;
}

const Containers& SessionService::RefreshAvailableContainers()
{
    if (CanListContainers()) m_containers.clear();
    return GetAvailableContainers();
}

Containers SessionService::GetAccessibleContainers()
{
    Containers containers = GetAvailableContainers();
    if (IsCloudConnected()) std::erase_if(containers, IsAccessDenied);
    return containers;
}

UString SessionService::GetHomeFolder()
{
    if (!m_homeFolder.empty() || Utils::IsRunningInBoreaMode()) return m_homeFolder;

    const Containers& containers = GetAvailableContainers();
    const auto home = std::ranges::find_if(
        containers, [](const ContainerPtr& container) { return container->GetContainerName().equal_i("Home"); });
    if (home != containers.end()) m_homeFolder = (*home)->GetPendraMonitoredLocation();
    return m_homeFolder;
}

ContainerPtr SessionService::CreateProject(const Cloud::ProjectInfo& project, OperationError& errors)
{
    if (!Utils::IsRunningInBoreaMode()) return nullptr;

    Requests::CreateProjectRequestEntry entry(project);
    entry.Execute();
    errors.MergeIn(entry.GetOperationError());
    return entry.GetProject();
}

void SessionService::DeleteProject(const UString& projectId, OperationError& errors)
{
    if (!Utils::IsRunningInBoreaMode()) return;

    Requests::DeleteProjectRequestEntry entry(projectId);
    entry.Execute();
    errors.MergeIn(entry.GetOperationError());
}

date_s SessionService::GetLastSynchronizationTime()
{
    const auto reply = Connector::Send(PendraGetLastSynchronizationTimeInput{});
    date_s date = null_date;
    System::Time::FromFormattedString(ToUString(reply.LastSynchronizationTime), "%Y-%m-%d %H:%M:%SZ", date);
    return date;
}

bool SessionService::IsPluginLoaded(const UString& pluginName)
{
    if (Utils::IsRunningInBoreaMode()) return true;

    const auto reply = Connector::Send(PendraGetLoadedPluginInfosInput{});
    if (!reply.Errors.empty()) return false;

    bool isLoaded = false;
    ERROR_lprintf("\n------------------- Found following loaded plugins -----------------\n");
    for (const auto& plugin : reply.PluginInfos) {
        const UString name = ToUString(plugin.PluginName);
        const UString version = ToUString(plugin.PluginVersion);
        ERROR_lprintf("\t%s : %s\n", name.utf8_str(), version.utf8_str());
        if (name == kHostPluginName) SessionManager::GetInstance()->SetPluginInfo(name, version);
        if (name == pluginName) isLoaded = true;
    }
    ERROR_lprintf("\n");
    return isLoaded;
}

Cloud::NamingRules SessionService::GetComponentNamingRules()
{
    if (!std::exchange(m_askedForNamingRules, true)) FetchNamingRules();
    return SessionManager::GetInstance()->GetComponentNamingRules();
}

void SessionService::GetFileExtensions(const UString& path, const UString& datasetType,
                                       std::unordered_set<UString>& extensions)
{
    const ContainerPtr container = PathUtils::FindContainer(GetAvailableContainers(), path);
    const UString collabSpaceId = container ? container->GetContextInfo()->GetCollaborationSpaceId() : UString();
    if (QUOR_NEVER(collabSpaceId.empty())) {
        ERROR_lprintf("SessionService::GetFileExtensions Failed to locate Collaboration Space Id for %s",
                      path.utf8_str());
    } else if (!SessionManager::GetInstance()->GetDsFileExtensions(collabSpaceId, datasetType, extensions)) {
        FetchFileExtensions(collabSpaceId, datasetType, extensions);
    }
}

}  // namespace Quor::Cirrel::Services
