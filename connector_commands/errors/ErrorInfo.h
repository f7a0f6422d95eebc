#pragma once

#include <cstdint>
#include <vector>

#include "connector_commands/core/Record.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::Error {

/// The error codes that the module tells apart. The connector has more, so fields that hold one are plain integers.
enum ConnectorErrorCode : std::int32_t {
    /// The module's own: no usable reply came, so the command must not be taken as done.
    RoundTripFailed = -1,
    GeneralFailure = 1,
    NotLoggedIn = 3,
    NotConnected = 5,
    Offline = 6,
    AlreadyLoggedIn = 104,
};

struct ErrorInfo {
    std::int32_t ErrorCode = 0;
    /// The paths or identifiers concerned; none when the command failed as a whole.
    std::vector<XelString> Ids;

    static void Fields(auto& self, auto& field)
    {
        field("ErrorCode", self.ErrorCode);
        field("Ids", self.Ids);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::Error
