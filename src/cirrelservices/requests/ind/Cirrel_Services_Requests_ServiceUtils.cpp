/*
 * Helpers for the files that go with a design: they derive content types, map these to relation
 * and dataset names, describe a local file for saving and fetch an upload ticket. MakeContentType
 * and GetAttachedFileTypeAndName rely on the same "type/extension" form and the same auxiliary
 * media type, so a change to one side must be made on the other.
 */
#include "Cirrel_Services_Requests_ServiceUtils.h"

#include <vector>

#include "Cirrel_Services_Requests_Redaction.h"
#include "Cirrel_Services_Requests_Tickets.h"

namespace Quor::Cirrel::Services::Requests::ServiceUtils {
namespace {

constexpr const char* kCaeAuxiliaryMediaType = "caeAuxiliaryFile";
constexpr const char* kJtContentType = "application/jt";

/// What follows the dot behind `name`, the file name's stem.
UString GetExtension(const UString& fileName, const UString& name)
{
    // For "part.jt" and "part", five characters are skipped and "jt" is left. Without an extension
    // the two names are equal, and substr would start past the end and throw.
    return name == fileName ? UString() : fileName.str().substr(name.size() + 1);
}

JsonResponse PostForUploadTicket(const RequestPath& path, JsonValueRef body)
{
    const UString host = GetApiHost();
    // With an obstacle nothing is sent, and the caller gets a default response.
    if (!FindObstacle(host, path).empty()) return {};

    const bool tracing = IsDebugFlagSet(DebugFlag::kService);
    // The trace prints the masked path and body; the request below is sent with the real ones.
    if (tracing) {
        ERROR_lprintf(
            "[PDM::CloudService] GetUploadTicket request:\n    Host: %s\n    Path: %s\n    Request Body: %s\n",
            host.utf8_str(), path.ForLog().utf8_str(), ForLog(body).utf8_str());
    }
    JsonResponse response = Send({.method = HttpMethod::Post,
                                  .host = host,
                                  .path = path.GetText(),
                                  .headers = {JsonContentTypeHeader()},
                                  .body = body.ToJsonString()},
                                 SignatureStrategy::JsonBody);
    if (tracing) {
        ERROR_lprintf("[PDM::CloudService] GetUploadTicket response:\n           Code: %d\n           Body: \n%s\n",
                      response.status, ForLog(response.body).utf8_str());
    }
    return response;
}

}  // namespace

UString FileTypeToMediaType(FileType fileType)
{
    switch (fileType) {
    case FileType::CaeAuxiliary: return kCaeAuxiliaryMediaType;
    case FileType::Image:
    case FileType::ShadedImage: return "image";
    case FileType::Text: return "text";
    default: return "application";
    }
}

UString MakeContentType(FileType fileType, const UString& extension)
{
    // A type without a case of its own and the extension "jt" give "application/jt", the value of
    // kJtContentType.
    return FileTypeToMediaType(fileType) + "/" + extension;
}

AttachedFileType GetAttachedFileTypeAndName(const UString& contentType)
{
    const std::vector<UString> fileTypeAndExt = contentType.split('/');
    if (!QUOR_ALWAYS(fileTypeAndExt.size() == 2)) return {};

    // The media type alone decides here, whatever the extension.
    if (fileTypeAndExt.front() == kCaeAuxiliaryMediaType) return {"CAEAuxiliaryRelation", "CAEAuxiliary"};
    if (contentType.equal_i(kJtContentType)) return {"Rendering", "JT"};

    // Any other type is still accepted; the log line is the only notice.
    ERROR_lprintf(
        "GetAttachedFileTypeAndName: File of type %s is being imported as default references, is that intended?\n",
        contentType.utf8_str());
    return {"References", "Dataset"};
}

RelatedFileType GetRelatedFileTypeAndAlias(const UString& contentType)
{
    if (contentType.equal_i("image/png")) return {"PNG", "asPNG"};
    if (contentType.equal_i(kJtContentType)) return {"JT", "asJT"};

    // Only PNG and JT have an alias. Other types trip the check and get an empty result.
    QUOR_CHECK(false);
    return {};
}

SharedPtr<SaveFileInfo> MakeSaveFileInfo(const AssociatedFile& fileInfo)
{
    // A return value of 0 means that the file exists.
    if (!QUOR_ALWAYS(CFI_ask_file_exist(fileInfo.originalFileName.utf8_str()) == 0)) return nullptr;

    const UString fileName = CFI_split_filespec(fileInfo.originalFileName).name;
    const UString name = CFI_remove_extension(fileName);
    const UString extension = GetExtension(fileName, name);
    // Without this case a file with no extension would get "application/", which is not empty and
    // would pass the check below.
    const UString contentType = extension.empty() ? UString() : MakeContentType(fileInfo.fileType, extension);
    if (!QUOR_ALWAYS(!name.empty() && !fileName.empty() && !contentType.empty())) return nullptr;

    auto saveFileInfo = MakeShared<SaveFileInfo>(name, fileName, contentType);
    saveFileInfo->SetFilePath(fileInfo.originalFileName);
    return saveFileInfo;
}

void ReportUnusable(const AssociatedFile& file, OperationError& errors)
{
    // MakeSaveFileInfo returns null for either cause without telling which, so the message names
    // both.
    errors.AddError(file.originalFileName,
                    {.code = ErrorCode::FileNotFound, .message = "The file is missing or has no extension."});
}

UString GetUploadTicket(const DocumentPtr& document, std::int64_t maxBytes)
{
    // The document is dereferenced at once and must not be null; only its context may be missing.
    const ContextPtr context = document->GetContextInfo();
    if (QUOR_NEVER(context.isNull())) return {};

    JsonValue body = JsonValue::Object({{"uploadTicketInfos", MakeTicketInfos(document)}});
    // Zero stands for no limit and is left out of the body.
    if (maxBytes != 0) body.Set("maxBytes", maxBytes);

    const JsonResponse response = PostForUploadTicket(RequestPath::ForDesigns(*context, "getUploadTickets"), body);
    UString ticket = ReadTicket(response, "uploadTicket");
    // The caller learns of the failure from the empty ticket; the status goes only to the log.
    if (ticket.empty()) ERROR_lprintf("GetUploadTicket failed. Code: %d\n", response.status);
    return ticket;
}

}  // namespace Quor::Cirrel::Services::Requests::ServiceUtils
