#pragma once

#include "platform/json/Json.h"
#include "platform/system/UString.h"

namespace Quor::Cirrel::Services::Requests {

/// What the log shows in place of a ticket: whoever reads a ticket can fetch or replace its file.
inline constexpr const char* kMaskedTicket = "***";

/// A request or response body, laid out for the log, with its ticket members masked. A back end may also quote a
/// `secret` of the request, its ticket or the session key, in any text; that is masked too.
UString ForLog(JSON::JsonValueRef body, const UString& secret = {});

}  // namespace Quor::Cirrel::Services::Requests
