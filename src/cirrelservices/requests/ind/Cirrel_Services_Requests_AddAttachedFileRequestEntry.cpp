#include "Cirrel_Services_Requests_AddAttachedFileRequestEntry.h"

#include <utility>

#include "Cirrel_Services_Requests_ServiceUtils.h"

namespace Quor::Cirrel::Services::Requests {

AddAttachedFileRequestEntry::AddAttachedFileRequestEntry(DocumentPtr documentId,
                                                         SharedPtr<SaveFileInfo> attachedFileInfo)
    : AddFileRequestEntry("AddAttachedFileRequestEntry"),
      m_documentId(std::move(documentId)),
      m_attachedFileInfo(std::move(attachedFileInfo))
{
    if (QUOR_ALWAYS(!m_documentId.isNull() && !m_attachedFileInfo.isNull())) BuildBody();
}

bool AddAttachedFileRequestEntry::Execute()
{
    if (QUOR_NEVER(m_documentId.isNull() || m_attachedFileInfo.isNull())) {
        AddError("No file was attached: the file or its design is missing.");
        return true;
    }
    PostToDesigns(m_documentId->GetContextInfo(), "addFileAttachments");
    UploadContent(m_attachedFileInfo);
    return true;
}

UString AddAttachedFileRequestEntry::ParseUploadTicket() const
{
    const JsonValue data = GetCreatedData();
    JsonValueRef attachements = data["attachments"];
    if (!data.IsObject() || QUOR_NEVER(attachements.GetArrayLength() != 1)) return {};
    return attachements.GetElement(0)["uploadTicket"].AsString();
}

void AddAttachedFileRequestEntry::BuildBody()
{
    const auto type = ServiceUtils::GetAttachedFileTypeAndName(m_attachedFileInfo->GetContentType());
    const JsonValue kind = JsonValue::Object({{"attachmentType", type.attachmentType}, {"typeName", type.typeName}});
    const JsonValue input = JsonValue::Object({
        {"urn", m_documentId->GetRevisionUrn()},
        {"attachmentInfo", DescribeFile(kind, *m_attachedFileInfo)},
    });
    m_body.Set("addFileAttachmentsInfo", JsonValue::Array({input}));
}

}  // namespace Quor::Cirrel::Services::Requests
