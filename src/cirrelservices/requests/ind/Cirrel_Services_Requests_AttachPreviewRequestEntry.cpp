#include "Cirrel_Services_Requests_AttachPreviewRequestEntry.h"

#include <utility>

#include "Cirrel_Services_Requests_FileUploadRequestEntry.h"
#include "Cirrel_Services_Requests_ServiceUtils.h"
#include "platform/system/Files.h"

namespace Quor::Cirrel::Services::Requests {

AttachPreviewRequestEntry::AttachPreviewRequestEntry(const DesignSaveObject& design, UString previewFileContents)
    : ReportingRequestEntry("AttachPreviewRequestEntry"),
      m_design(design.GetDocumentIdentifier()),
      m_previewFileContents(std::move(previewFileContents))
{
    if (QUOR_ALWAYS(!m_design.isNull() && !m_previewFileContents.empty())) PreparePreview(design);
}

bool AttachPreviewRequestEntry::Execute()
{
    if (m_previewFileInfo.isNull()) return true;

    const UString uploadTicket = ObtainTicket();
    if (!QUOR_ALWAYS(!uploadTicket.empty())) return true;

    m_previewFileInfo->SetUploadTicket(uploadTicket);
    m_previewFileInfo->SetBase64Content(std::move(m_previewFileContents));
    FileUploadRequestEntry(m_previewFileInfo).Execute();
    return true;
}

void AttachPreviewRequestEntry::PreparePreview(const DesignSaveObject& design)
{
    const UString name = CFI_remove_extension(design.GetFileName()) + "-image";
    const UString contentType = ServiceUtils::MakeContentType(FileType::Image, "png");
    m_previewFileInfo = MakeShared<SaveFileInfo>(name, CFI_add_extension(name, FileType::Png), contentType);
    m_addRelatedFileRequest = std::make_unique<AddRelatedFileRequestEntry>(m_design, m_previewFileInfo);
    if (design.IsNew()) return;

    const UString alias = ServiceUtils::GetRelatedFileTypeAndAlias(contentType).alias;
    m_listRequest = std::make_unique<ListRelatedFilesRequestEntry>(m_design, design.GetContextInfo(), alias);
}

UString AttachPreviewRequestEntry::ObtainTicket()
{
    if (m_listRequest) {
        m_listRequest->Execute();
        const DocumentPtr existing = m_listRequest->FindFile(m_previewFileInfo->GetFileName());
        if (existing) return ServiceUtils::GetUploadTicket(existing, /*maxBytes=*/0);
    }
    m_addRelatedFileRequest->Execute();
    return m_addRelatedFileRequest->ParseUploadTicket();
}

}  // namespace Quor::Cirrel::Services::Requests
