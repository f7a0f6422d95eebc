#pragma once

#include <array>

#include "platform/json/Json.h"
#include "platform/system/Log.h"

// What the requests that read designs have in common.

namespace Quor::Cirrel::Services::Requests {

/// The attachment type of a design's own file.
inline constexpr const char* kMasterAttachment = "Master";

namespace DesignProperty {
inline constexpr const char* kConsistencyStamp = "consistencyStamp";
inline constexpr const char* kDownloadTicket = "downloadTicket";
inline constexpr const char* kFileName = "filename";
inline constexpr const char* kLastModifiedBy = "lastModifiedBy";
inline constexpr const char* kLastModifiedDate = "lastModifiedDate";
inline constexpr const char* kMd5 = "md5";
}  // namespace DesignProperty

/// What the document manager needs of a revision, and of its attachment, to build a document.
inline constexpr std::array kRevisionProperties{"number", "revid", "name", "description"};
inline constexpr std::array kAttachmentProperties{"name",
                                                  "owner",
                                                  "category",
                                                  DesignProperty::kLastModifiedDate,
                                                  DesignProperty::kFileName,
                                                  "length",
                                                  DesignProperty::kMd5};

/// The soft assertion that a result's "data" lists an attachment. Returns whether it does.
inline bool ExpectAttachments(JSON::JsonValueRef design)
{
    JSON::JsonValueRef attachments = design["attachments"];
    return !QUOR_NEVER(attachments.GetType() != JSON::ARRAY_TYPE || attachments.GetArrayLength() == 0);
}

}  // namespace Quor::Cirrel::Services::Requests
