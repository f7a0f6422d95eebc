#pragma once

#include <functional>
#include <vector>

#include "Cirrel_Services_HostTypes.h"
#include "platform/json/Json.h"

namespace Quor::Cirrel::Services::Requests {

/// Turns one array of a response's error records into error values. The indices say which of the request's items the
/// records concern; they come from the back end and may be missing or out of range.
using ErrorRecordsReader =
    std::function<OperationError(const std::vector<int>& errorIndices, JSON::JsonValueRef errors)>;

/// 200, 202 and 204.
bool IsSuccessStatus(int status);

/// The errors of a REST response: those of its results or, when it has no results, those of its top level.
///
/// A failure never goes unreported. For a status that is no success, and for records of which `read` makes nothing,
/// there is an error under `serviceName`.
OperationError WalkResponseErrors(const char* serviceName, int status, JSON::JsonValueRef response,
                                  const ErrorRecordsReader& read);

/// Calls `visit` for each element of each record's "errorData", with the host code for that record.
void ForEachErrorData(JSON::JsonValueRef errors, const std::function<void(int code, JSON::JsonValueRef data)>& visit);

}  // namespace Quor::Cirrel::Services::Requests
