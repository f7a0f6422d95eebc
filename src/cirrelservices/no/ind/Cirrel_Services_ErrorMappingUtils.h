#pragma once

#include <span>

#include "Cirrel_Services_HostTypes.h"
#include "connector_commands/errors/ErrorInfo.h"

// Turns what the back ends report into the host's errors. The tables are registered with the host when the module
// loads.

namespace Quor::Cirrel::Services {

/// What the module was doing when the connector reported an error. The host tells the user.
enum class ErrorContext {
    None = 0,
    CheckIn = 2,
    CheckOut = 3,
    Revise = 4,
    Upload = 5,
    Download = 6,
    Load = 7,
    Unload = 8,
    Save = 9,
    SaveAs = 10,
    Search = 11,
};

namespace ErrorMappingUtils {

using ErrorRecords = std::span<const Varnel::Pelk::Xel::SDK::Pendra::Error::ErrorInfo>;

/// Files a connector reply's error records: one value under "API error" when the command failed as a whole, else one
/// under each id (under its file name when the id is an existing file). Returns whether there was a record, in which
/// case at least one value was filed. Calling thread only.
bool MapPendraErrors(ErrorRecords records, ErrorContext context, OperationError& errors);
bool MapPendraErrorsNoContext(ErrorRecords records, OperationError& errors);

/// Whether the command failed as a whole: its first record names nothing.
bool HasApiLevelError(ErrorRecords records);

/// The host code for a REST error name; `ErrorCode::Internal` for an unknown one. Any thread may call.
int GetErrorCodeForServerError(const UString& errorName);

/// The user's text for an HTTP status; a general one for an unknown status. Any thread may call.
UString GetMessageForHttpStatus(int status);

}  // namespace ErrorMappingUtils
}  // namespace Quor::Cirrel::Services
