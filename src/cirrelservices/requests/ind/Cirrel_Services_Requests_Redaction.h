#pragma once

#include "platform/json/Json.h"
#include "platform/system/UString.h"

namespace Quor::Cirrel::Services::Requests {

/// What the log shows in place of a ticket: whoever reads a ticket can fetch or replace its file.
inline constexpr const char* kMaskedTicket = "***";

/// A request or response body, laid out for the log, with its ticket members masked. A file service may also quote the
/// request's own `ticket` in any text; that is masked too.
UString ForLog(JSON::JsonValueRef body, const UString& ticket = {});

}  // namespace Quor::Cirrel::Services::Requests
