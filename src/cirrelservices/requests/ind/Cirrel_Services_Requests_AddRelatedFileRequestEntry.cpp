#include "Cirrel_Services_Requests_AddRelatedFileRequestEntry.h"

#include <utility>

#include "Cirrel_Services_Requests_FileUploadRequestEntry.h"
#include "platform/system/Threading.h"

namespace Quor::Cirrel::Services::Requests {

AddRelatedFileRequestEntry::AddRelatedFileRequestEntry(DocumentPtr documentId, const ServiceUtils::AssociatedFile& file,
                                                       bool isNew)
    : AddFileRequestEntry("AddRelatedFileRequestEntry"),
      m_documentId(std::move(documentId)),
      m_uploadAfterCreation(true)
{
    System::Threading::Thread::EnforceLogicalMainThread();
    if (!QUOR_ALWAYS(!m_documentId.isNull())) return;
    m_relatedFileInfo = ServiceUtils::MakeSaveFileInfo(file);
    if (m_relatedFileInfo.isNull()) {
        ServiceUtils::ReportUnusable(file, m_errors);
        return;
    }

    const auto type = ServiceUtils::GetRelatedFileTypeAndAlias(m_relatedFileInfo->GetContentType());
    BuildBody(type);
    if (isNew) return;
    m_listRequest =
        std::make_unique<ListRelatedFilesRequestEntry>(m_documentId, m_documentId->GetContextInfo(), type.alias);
}

AddRelatedFileRequestEntry::AddRelatedFileRequestEntry(DocumentPtr documentId, SharedPtr<SaveFileInfo> relatedFileInfo)
    : AddFileRequestEntry("AddRelatedFileRequestEntry"),
      m_documentId(std::move(documentId)),
      m_relatedFileInfo(std::move(relatedFileInfo))
{
    System::Threading::Thread::EnforceLogicalMainThread();
    if (!QUOR_ALWAYS(!m_documentId.isNull() && !m_relatedFileInfo.isNull())) return;
    BuildBody(ServiceUtils::GetRelatedFileTypeAndAlias(m_relatedFileInfo->GetContentType()));
}

bool AddRelatedFileRequestEntry::Execute()
{
    if (QUOR_NEVER(m_documentId.isNull() || m_relatedFileInfo.isNull())) {
        EnsureError("No related file was created: the file or its design is missing.");
    } else if (m_listRequest) {
        ReplaceOrCreate();
    } else {
        Create();
    }
    return true;
}

UString AddRelatedFileRequestEntry::ParseUploadTicket() const
{
    return GetCreatedData()["uploadTicket"].AsString();
}

void AddRelatedFileRequestEntry::BuildBody(const ServiceUtils::RelatedFileType& type)
{
    const JsonValue kind = JsonValue::Object({{"typeName", type.typeName}, {"alias", type.alias}});
    const JsonValue input = JsonValue::Object({
        {"Urn", m_documentId->GetDocumentUrn()},
        {"fileInfo", DescribeFile(kind, *m_relatedFileInfo)},
    });
    m_body = JsonValue::Object({
        {"relatedFilesInput", JsonValue::Array({input})},
        {"outputProperties", JsonValue::Array({"name"})},
        {"outputAdhocProperties", false},
    });
}

void AddRelatedFileRequestEntry::Create()
{
    PostToDesigns(m_documentId->GetContextInfo(), "createRelatedFiles");
    if (m_uploadAfterCreation) UploadContent(m_relatedFileInfo);
}

void AddRelatedFileRequestEntry::ReplaceOrCreate()
{
    // Creating it blindly could leave two files of one name, of which later saves would update only the first.
    RunAndMerge(*m_listRequest);
    if (m_errors.HasAnyErrors(Severity::Error)) return;

    const DocumentPtr existing = m_listRequest->FindFile(m_relatedFileInfo->GetFileName());
    if (existing.isNull()) return Create();

    FileUploadRequestEntry upload(existing, m_relatedFileInfo);
    RunAndMerge(upload);
}

}  // namespace Quor::Cirrel::Services::Requests
