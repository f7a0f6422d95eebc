// The basic part service's downloads.

#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

#include "Cirrel_Services_BasicPartService.h"
#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_CoreService.h"
#include "Cirrel_Services_PathUtils.h"
#include "connector_commands/data_management/DownloadCommands.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/system/Callbacks.h"
#include "platform/utilities/StreamProvider.h"

namespace Quor::Cirrel::Services {
namespace {

using namespace CommandIO::DataManagement;
using DataTypes::DownloadStatus;

constexpr std::chrono::milliseconds kTaskPollInterval{500};
constexpr int kBaseTimeoutSeconds = 180;
constexpr int kTimeoutSecondsPerFile = 15;

// Adds one error for each path, all with the same code and message.
void FailDownloads(const std::vector<UString>& paths, const char* message, OperationError& errors)
{
    for (const UString& path : paths) {
        errors.AddError(path, {.code = ErrorCode::TransferFailed, .message = message});
    }
}

/// Reports the downloads that the connector has refused, and returns the paths of those that it has started.
std::vector<UString> SortOutDownloads(const DownloadOutput& reply, OperationError& errors)
{
    std::vector<UString> started;
    for (const auto& [identifier, status] : reply.IdentifierToDownloadStatus) {
        const UString path = ToUString(identifier);
        // A status other than TaskStarted and Failed is neither reported nor waited for.
        if (status == DownloadStatus::TaskStarted) {
            started.push_back(path);
        } else if (status == DownloadStatus::Failed) {
            ERROR_assertion_failed_with_lprintf(
                __FILE__, __LINE__, "Cloud Integration: Download latest versions failed for %s.", path.utf8_str());
            FailDownloads({path}, "The latest version could not be downloaded.", errors);
        }
    }
    return started;
}

/// Returns whether the task has ended in time. If so, `errors` gets what its last status says went wrong.
bool WaitForDownloadTask(const UString& taskId, int fileCount, OperationError& errors)
{
    // Four files give 180 + 15 * 4 = 240 seconds.
    const int timeout = kBaseTimeoutSeconds + (kTimeoutSecondsPerFile * fileCount);
    ERROR_lprintf("Cloud Integration: Download latest versions - Started checking task %s status\n", taskId.utf8_str());
    ERROR_lprintf("Cloud Integration: Download latest versions - No. of file %d, Timeout %d\n", fileCount, timeout);

    const System::Time::Timer timer;
    bool isComplete = false;
    UString additionalInformation;
    // Kept apart from `errors` so that messages from a task that runs out of time are dropped; the
    // caller then reports each started path itself.
    OperationError statusErrors;
    // The task is asked at least once, as the timeout is never checked against a finished task.
    // The pause follows each query, so even a task that is complete at the first one takes about
    // half a second.
    while (!isComplete && timer.Elapsed() < std::chrono::seconds(timeout)) {
        CoreService::GetInstance()->GetTaskStatus(taskId, isComplete, additionalInformation, statusErrors);
        System::Threading::Thread::Sleep(kTaskPollInterval);
    }

    // What counts is the last status, not the clock: a task that is found complete by a query that
    // ran past the timeout still succeeds.
    if (!isComplete) {
        ERROR_assertion_failed_with_lprintf(
            __FILE__, __LINE__, "Cloud Integration: Download latest versions task reached timeout %d.", timeout);
        return false;
    }
    ERROR_lprintf("Cloud Integration: Download latest versions - Task was completed in %lf\n", timer.Elapsed().count());
    errors.MergeIn(statusErrors);
    return true;
}

bool IsAsNewAs(const UString& path, const IDocumentIdentifier& document)
{
    const auto dates = CFI_ask_file_dates(path);
    // Equal times count as current. A file whose dates cannot be read does not, which leads to a
    // new download. The document's date is converted from UTC to local time before the comparison.
    return dates && dates->modified >= CLOCK_date_to_time(System::Time::UTCToLocal(document.GetDateModified()));
}

/// Whether the document's file is on disk, and either current or being replaced. If not, a REST session forgets its
/// earlier download, which would keep a new one from starting.
bool KeepLocalFile(const UString& path, const IDocumentIdentifier& document)
{
    System::StreamProvider& streams = *System::StreamProvider::GetInstance();
    // One lock spans the queries and the erase, so that the record which is erased is the one that
    // was judged.
    const std::scoped_lock lock(streams.GetMutex());
    // While a download runs, the date is not compared: it is enough that some file is there.
    if (streams.Downloading(path)) return CFI_ask_file_exist(path) == CFI_SUCCESS;

    // A file outside the cache was never downloaded: the user saved it from there, and may have worked on it since.
    const bool isWorkingCopy = !PathUtils::IsUnderFolder(path, Utils::GetCacheFolder());
    // A file in the cache needs both a recorded download and a current date. A file outside it
    // needs the date alone, since it has no record to ask for.
    if ((isWorkingCopy || streams.Downloaded(path)) && IsAsNewAs(path, document)) return true;

    if (Utils::IsRunningInBoreaMode()) streams.EraseDownload(path);
    return false;
}

// False also when no stream provider is registered. The error code is not passed on.
bool WaitForDownload(const UString& path)
{
    auto* const streams = System::LibraryCallbackRegistrant::GetInterface<System::IStreamProvider>();
    int code = ErrorCode::None;
    return streams != nullptr && streams->WaitForDownload(path, code);
}

}  // namespace

void BasicPartService::DownloadLatestVersions(const DocumentSet& documents, OperationError& errors)
{
    if (documents.empty()) return;

    PendraDownloadLatestVersionInput input;
    for (const DocumentPtr& document : documents) {
        input.MasterIdentifiersToDownload.push_back(IdentifyByPath(document->GetFilePath()));
    }
    const DownloadOutput reply = Connector::Send(std::move(input), ErrorContext::Load, errors);
    const std::vector<UString> started = SortOutDownloads(reply, errors);
    // With nothing started there is no task to wait for, and the refusals are already in `errors`.
    if (started.empty()) return;

    const UString taskId = ToUString(reply.TaskId);
    // Without a task id there is nothing to poll, so the started paths fail at once. The timeout
    // counts all requested documents: with ten requested and three started it is 180 + 15 * 10 =
    // 330 seconds.
    if (!QUOR_ALWAYS(!taskId.empty()) || !WaitForDownloadTask(taskId, static_cast<int>(documents.size()), errors)) {
        FailDownloads(started, "The download of the latest version has not finished.", errors);
    }
}

// The result tells whether the request was sent, not whether the files have arrived: 0 when sent,
// -1 when there is no parent or no document. The reply is not looked at.
int BasicPartService::DownloadAssociatedDocuments(const DocumentPtr& parentDocument, const Documents& documentVector)
{
    constexpr int kSent = 0;
    constexpr int kRefused = -1;
    if (QUOR_NEVER(parentDocument.isNull() || documentVector.empty())) return kRefused;

    PendraDownloadAssociatedDocumentInput input{.ParentIdentifier = IdentifyByPath(parentDocument->GetFilePath())};
    for (const DocumentPtr& document : documentVector) {
        // The attachments are named by document id, whereas the parent is named by its path.
        input.AssociatedDocumentIdentifiers.push_back(
            {.Value = ToXelString(Model::DocumentIdentifier::From(document).GetDocumentId()),
             .IdentifierType = DataTypes::IdentifierType::DocumentId});
    }
    Connector::Send(std::move(input));
    return kSent;
}

bool BasicPartService::EnsureFileDownloaded(const FileIdentifier& file, std::vector<FilePtr>& localFiles)
{
    const DocumentPtr document = CoreService::GetInstance()->ResolveDocument(MakeShared<FileIdentifier>(file));
    if (document == nullptr) {
        ERROR_lprintf("Cloud Integration: Could not find document for %s\n", file.GetIdentifier().utf8_str());
        return false;
    }

    const UString path = document->GetFilePath();
    // If the local file can stay, it is handed out without a download.
    if (KeepLocalFile(path, *document)) {
        localFiles.push_back(MakeShared<FileIdentifier>(path));
        return true;
    }

    CoreService::GetInstance()->DownloadFiles(/*saveToDisk=*/true, {document});
    // Outside Borea mode no wait follows: the answer is whether the file exists once DownloadFiles
    // has returned.
    if (!Utils::IsRunningInBoreaMode()) {
        localFiles.push_back(MakeShared<FileIdentifier>(path));
        return CFI_ask_file_exist(path) == CFI_SUCCESS;
    }
    // In Borea mode the stream provider tells when the file has arrived, and nothing is added to
    // `localFiles` if that fails.
    if (!WaitForDownload(path)) {
        ERROR_lprintf("Cloud Integration: Failed to download file for %s\n", file.GetIdentifier().utf8_str());
        return false;
    }
    // The caller's context comes first; the document's stands in when the file identifier has
    // none.
    const ContextPtr context = file.GetContextInfo() != nullptr ? file.GetContextInfo() : document->GetContextInfo();
    localFiles.push_back(MakeShared<FileIdentifier>(context, path));
    return true;
}

}  // namespace Quor::Cirrel::Services
