#pragma once

#include <cstdint>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/ISaveInput.h"
#include "platform/data_management/SaveFileInfo.h"

// What the requests that upload files have in common. Any thread may call.

namespace Quor::Cirrel::Services::Requests::ServiceUtils {

using AssociatedFile = DataManagement::Services::Save::ISaveInput::AssociatedFile;

/// How the back end files an attachment.
struct AttachedFileType {
    UString attachmentType;
    UString typeName;
};

/// How the back end files a related file.
struct RelatedFileType {
    UString typeName;
    UString alias;
};

/// The first half of a content type: "image".
UString FileTypeToMediaType(FileType fileType);
/// The media type, "/" and the extension as it is given.
UString MakeContentType(FileType fileType, const UString& extension);

/// Both texts are empty when the content type does not have two halves.
AttachedFileType GetAttachedFileTypeAndName(const UString& contentType);
/// Both texts are empty unless the content is a PNG image or a JT file.
RelatedFileType GetRelatedFileTypeAndAlias(const UString& contentType);

/// Describes the upload of a local file. Null when the file is missing or its name has no stem or no extension.
SharedPtr<SaveFileInfo> MakeSaveFileInfo(const AssociatedFile& fileInfo);
/// Files, under its path, the error for a file that cannot be described.
void ReportUnusable(const AssociatedFile& file, OperationError& errors);

/// Asks the back end, once, for a ticket to replace the file of `document`, which must not be null. A `maxBytes` of 0
/// leaves the limit to the back end. The result is empty, and the failure logged, when there is no ticket to be had.
UString GetUploadTicket(const DocumentPtr& document, std::int64_t maxBytes);

}  // namespace Quor::Cirrel::Services::Requests::ServiceUtils
