#include "Cirrel_Services_Requests_AddOrUpdateAttachedFileRequestEntry.h"

#include <set>
#include <utility>

#include "Cirrel_Services_Requests_AddAttachedFileRequestEntry.h"
#include "Cirrel_Services_Requests_FileNameClaims.h"
#include "Cirrel_Services_Requests_FileUploadRequestEntry.h"
#include "Cirrel_Services_Requests_GetDesignRequestEntry.h"
#include "Cirrel_Services_Requests_QueuedEntry.h"
#include "Cirrel_Services_Requests_ServiceUtils.h"
#include "platform/model/DocumentManager.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

ServiceUtils::AttachedFileType GetType(const SaveFileInfo& file)
{
    return ServiceUtils::GetAttachedFileTypeAndName(file.GetContentType());
}

}  // namespace

AddOrUpdateAttachedFileRequestEntry::AddOrUpdateAttachedFileRequestEntry(
    DocumentPtr documentId, const std::vector<ServiceUtils::AssociatedFile>& files, bool isNew)
    : ReportingRequestEntry("AddOrUpdateAttachedFileRequestEntry"), m_documentId(std::move(documentId)), m_isNew(isNew)
{
    MakeAttachedFileInfos(files);
}

bool AddOrUpdateAttachedFileRequestEntry::Execute()
{
    if (QUOR_NEVER(m_documentId.isNull() || m_attachedFileInfos.empty())) {
        if (m_documentId.isNull()) AddMissingDocumentError();
        return true;
    }
    if (!m_isNew) RefreshAttachments();

    // A worker must not wait for entries of the queue that it serves.
    DataManagement::Services::ThreadedRequestQueue queue;
    std::vector<QueuedEntry<ReportingRequestEntry>> requests;
    for (const auto& file : m_attachedFileInfos) {
        requests.emplace_back(MakeRequest(file), queue);
    }
    for (auto& request : requests) {
        m_errors.MergeIn(request.WaitForErrors());
    }
    return true;
}

void AddOrUpdateAttachedFileRequestEntry::MakeAttachedFileInfos(const std::vector<ServiceUtils::AssociatedFile>& files)
{
    FileNameClaims names;
    for (const auto& file : files) {
        const SharedPtr<SaveFileInfo> info = ServiceUtils::MakeSaveFileInfo(file);
        if (info.isNull()) {
            ServiceUtils::ReportUnusable(file, m_errors);
        } else if (names.Claim(GetType(*info).attachmentType, info->GetFilePath(), m_errors)) {
            m_attachedFileInfos.push_back(info);
        }
    }
}

void AddOrUpdateAttachedFileRequestEntry::RefreshAttachments() const
{
    std::set<UString> types;
    for (const auto& file : m_attachedFileInfos) {
        types.insert(GetType(*file).attachmentType);
    }
    GetDesignRequestEntry request({MakeShared<FileIdentifier>(m_documentId->GetFileIdentifier())},
                                  {types.begin(), types.end()}, /*fetchDownloadTicket=*/false);
    request.Execute();
    request.ParseResults();
}

std::unique_ptr<ReportingRequestEntry> AddOrUpdateAttachedFileRequestEntry::MakeRequest(
    const SharedPtr<SaveFileInfo>& file) const
{
    const auto [attachmentType, typeName] = GetType(*file);
    const DocumentSet existing = Session::DocumentManager::GetInstance()->GetAttachedDocuments(
        m_documentId, attachmentType, typeName, file->GetFileName());

    if (existing.empty()) return std::make_unique<AddAttachedFileRequestEntry>(m_documentId, file);
    return std::make_unique<FileUploadRequestEntry>(*existing.begin(), file);
}

}  // namespace Quor::Cirrel::Services::Requests
