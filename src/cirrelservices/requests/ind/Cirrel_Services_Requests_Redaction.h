#pragma once

#include "platform/json/Json.h"
#include "platform/system/UString.h"

namespace Quor::Cirrel::Services::Requests {

/// What is shown in place of a ticket: whoever reads a ticket can fetch or replace its file.
inline constexpr const char* kMaskedTicket = "***";

/// A copy that may be shown, with its ticket members masked. A back end may also quote a `secret` of the request, its
/// ticket or the session key, in any text; that is masked too, and the rest of the text stays.
JSON::JsonValue Redact(JSON::JsonValueRef value, const UString& secret);

/// A request or response body, redacted and laid out for the log.
UString ForLog(JSON::JsonValueRef body, const UString& secret = {});

}  // namespace Quor::Cirrel::Services::Requests
