#include "Cirrel_Services_Requests_AddFileRequestEntry.h"

#include "Cirrel_Services_DesignSaveObject.h"
#include "Cirrel_Services_Requests_FileUploadRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

JsonValue AddFileRequestEntry::DescribeFile(JsonValue kind, const SaveFileInfo& file)
{
    kind.Set("properties", JsonValue::Object({
                               {"name", file.GetName()},
                               {"filename", file.GetFileName()},
                               {"contentType", file.GetContentType()},
                           }));
    kind.Set("ticketInfo", JsonValue::Object({{"maxBytes", DesignSaveObject::GetFileSize()}}));
    return kind;
}

JsonValue AddFileRequestEntry::GetCreatedData() const
{
    JsonValueRef results = GetResults();
    if (GetStatus() != HttpStatus::Ok || QUOR_NEVER(results.GetArrayLength() != 1)) return {};
    return results.GetElement(0)["data"];
}

void AddFileRequestEntry::UploadContent(const SharedPtr<SaveFileInfo>& file)
{
    const UString uploadTicket = ParseUploadTicket();
    if (GetStatus() != HttpStatus::Ok || !QUOR_ALWAYS(!uploadTicket.empty())) {
        return EnsureError("Nothing was uploaded: there is no ticket for " + file->GetFileName() + ".");
    }
    file->SetUploadTicket(uploadTicket);
    FileUploadRequestEntry upload(file);
    RunAndMerge(upload);
}

}  // namespace Quor::Cirrel::Services::Requests
