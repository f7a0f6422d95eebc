#include "Cirrel_Services_CoreService.h"

#include <memory>
#include <mutex>

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_ExternalChangesService.h"
#include "Cirrel_Services_PathUtils.h"
#include "Cirrel_Services_PendraSaveServiceImpl.h"
#include "Cirrel_Services_Requests_FileDownloadRequestEntry.h"
#include "Cirrel_Services_Requests_QueuedEntry.h"
#include "Cirrel_Services_SessionService.h"
#include "connector_commands/data_management/PathCommands.h"
#include "connector_commands/generic/TaskCommands.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"
#include "platform/utilities/StreamProvider.h"

namespace Quor::Cirrel::Services {
namespace {

using namespace CommandIO::DataManagement;
using Session::DocumentManager;
using System::StreamProvider;

UString GetDirectory(const UString& path, FileType fileType)
{
    return fileType == FileType::Directory ? path : CFI_split_filespec(path).directory;
}

/// `source` is a document or a file, and `path` its local file.
template <class Source>
void DownloadOnce(const UString& path, const Source& source, bool saveToDisk)
{
    const std::scoped_lock lock(StreamProvider::GetInstance()->GetMutex());
    if (!Requests::NeedsDownload(path)) return;

    auto download = std::make_unique<Requests::FileDownloadRequestEntry>(source);
    download->SetSaveToDisk(saveToDisk);
    Requests::QueueAndForget(std::move(download));
}

}  // namespace

CoreService* CoreService::GetInstance()
{
    static CoreService instance;
    return &instance;
}

bool CoreService::IsManagedFile(const UString& path)
{
    return IsPathMonitored(path) && CFI_ask_file_exist(path) == CFI_SUCCESS;
}

bool CoreService::GetAccessPermission(const UString& path, FileType fileType, bool& hasAccess)
{
    hasAccess = true;
    if (QUOR_NEVER(path.empty())) return false;
    if (Utils::IsRunningInBoreaMode()) return true;

    const UString directory = GetDirectory(path, fileType);
    if (CFI_ask_directory_exist(directory) != CFI_SUCCESS || !IsPathMonitored(directory)) return false;

    const auto reply = Connector::Send(PendraGetAccessPermissionsInput{.Paths = {ToXelString(directory)}});
    if (reply.AccessPermissionsInfo.empty()) return false;

    hasAccess = reply.AccessPermissionsInfo.front().AccessPermission == DataTypes::AccessPermission::Write;
    return true;
}

bool CoreService::IsPathMonitored(const UString& path)
{
    if (QUOR_NEVER(path.empty())) return false;
    if (Utils::IsRunningInBoreaMode()) return true;

    const UString directory = PathUtils::WithoutFinalDelimiter(GetDirectory(path, CFI_get_file_type(path)));
    if (const auto cached = m_isMonitored.find(directory); cached != m_isMonitored.end()) return cached->second;

    const auto reply = Connector::Send(PendraIsPathMonitoredInput{.Paths = {ToXelString(directory)}});
    if (!reply.Errors.empty()) return false;
    return m_isMonitored[directory] = !reply.PathToIsMonitored.empty() && reply.PathToIsMonitored.front().Value;
}

void CoreService::DownloadFiles(bool saveToDisk, const Documents& documents)
{
    for (const DocumentPtr& document : documents) {
        // A resolution by id gives null for a file that was not found, and a host may pass its result on as it is.
        if (QUOR_NEVER(document.isNull())) continue;

        UString filePath = document->GetFilePath();
        if (Utils::IsRunningInBoreaMode()) {
            if (QUOR_NEVER(filePath.empty())) filePath = document->GetFileIdentifier().GetFilePath();
            DownloadOnce(filePath, document, saveToDisk);
        } else {
            // The connector keeps its files on disk by itself.
            QUOR_NEVER(filePath.empty() || CFI_ask_file_exist(filePath.utf8_str()) != 0);
        }
    }
}

void CoreService::PrefetchFiles(const std::vector<FilePtr>& files)
{
    if (!Utils::IsRunningInBoreaMode()) return;

    for (const FilePtr& fileId : files) {
        const UString path = fileId->GetFilePath();
        if (CFI_is_file(path) || QUOR_NEVER(fileId->GetDownloadTicket().empty())) continue;
        DownloadOnce(path, *fileId, /*saveToDisk=*/true);
    }
}

void CoreService::OnDocumentClosed(const DocumentPtr& document)
{
    if (Utils::IsRunningInBoreaMode()) {
        const UString path = document->GetFilePath();
        ERROR_lprintf("Deleting %s\n", path.utf8_str());
        StreamProvider::GetInstance()->EraseDownload(path);
    }
    Model::DocumentIdentifier::From(document).OnDocumentClose();
    ExternalChangesService::GetInstance()->Forget(document);
}

ContainerPtr CoreService::GetContainerForPath(const UString& path)
{
    return PathUtils::FindContainer(SessionService::GetInstance()->GetAvailableContainers(), path);
}

bool CoreService::GetAttachedDocuments(const DocumentPtr& document, DocumentSet& attached)
{
    if (document.isNull()) return false;

    attached = DocumentManager::GetInstance()->GetAttachedDocuments(document, {}, {}, {});
    return !attached.empty();
}

void CoreService::RemoveDocumentIdentifier(const FilePtr& file)
{
    DocumentManager::GetInstance()->RemoveDocumentIdentifier(*file);
}

bool CoreService::IsFileFreeOfSaveLock(const FilePtr& file, bool discardPending)
{
    if (Utils::IsRunningInBoreaMode()) return true;
    if (file.isNull() || !file->IsValid()) return false;

    OperationError errors;
    const bool pending = PendraSaveServiceImpl::HasPendingSaveData(file->GetFilePath(), discardPending, errors);
    return !pending && !errors.HasAnyErrors();
}

void CoreService::GetTaskStatus(const UString& taskId, bool& isComplete, UString& additionalInformation,
                                OperationError& errors)
{
    if (taskId.empty()) return;

    errors.Clear();
    const auto reply = Connector::Send(CommandIO::Generic::PendraGetTaskStatusInput{.TaskId = ToXelString(taskId)},
                                       ErrorContext::Load, errors);
    isComplete = reply.IsComplete;
    additionalInformation = ToUString(reply.AdditionalInformation);
}

}  // namespace Quor::Cirrel::Services
