#pragma once

#include <cstdint>

#include "Cirrel_Services_DesignSaveObject.h"

// What a creation and a save-as have in common: how they describe the new design, and how they read it back.

namespace Quor::Cirrel::Services::Requests::NewDesign {

inline constexpr std::int32_t kTicketExpirationInterval = 120;

/// The properties of the revision.
JSON::JsonValue DescribeRevision(const DesignSaveObject& design);

/// `properties`, followed by what the part tells about its file: category, part infos and release.
JSON::JsonValue DescribeMaster(const DesignSaveObject& design, JSON::JsonValue properties);

/// Registers the design that a result's `data` describes as the document of `path`, and gives its upload ticket to
/// `design`. Null when `data` does not describe one.
DocumentPtr RegisterDocument(DesignSaveObject& design, const ContextPtr& context, const UString& path,
                             JSON::JsonValueRef data);

}  // namespace Quor::Cirrel::Services::Requests::NewDesign
