#pragma once

#include <stdexcept>
#include <string>

namespace LocalCloud {

/// Why something is refused: the "errorCode", and the status if the whole request fails over it.
struct Reason {
    const char* code;
    int status;
};

inline constexpr Reason kInvalidRequest{"INVALID_REQUEST", 400};
inline constexpr Reason kContentMismatch{"CONTENT_MISMATCH", 400};
inline constexpr Reason kUnauthorized{"UNAUTHORIZED", 401};
inline constexpr Reason kInvalidTicket{"INVALID_TICKET", 403};
inline constexpr Reason kNotFound{"NOT_FOUND", 404};
inline constexpr Reason kDesignNotFound{"DESIGN_REVISION_NOT_FOUND", 404};
inline constexpr Reason kWrongMethod{"METHOD_NOT_ALLOWED", 405};
inline constexpr Reason kLocked{"OBJECT_LOCKED", 409};
inline constexpr Reason kStaleStamp{"STALE_CONSISTENCY_STAMP", 409};
inline constexpr Reason kAlreadyExists{"ALREADY_EXISTS", 409};
inline constexpr Reason kInUse{"OBJECT_IN_USE", 409};
inline constexpr Reason kTooLarge{"CONTENT_TOO_LARGE", 413};
inline constexpr Reason kInternalError{"INTERNAL_ERROR", 500};

/// Thrown before anything has changed; becomes an error record of the reply.
struct Refusal : std::runtime_error {
    Refusal(Reason why, const std::string& message, std::string objectUrn = {}, std::string holder = {})
        : std::runtime_error(message), reason(why), urn(std::move(objectUrn)), lockedBy(std::move(holder))
    {}

    Reason reason;
    std::string urn;
    std::string lockedBy;
};

inline void Require(bool condition, Reason reason, const char* message)
{
    if (!condition) throw Refusal(reason, message);
}

}  // namespace LocalCloud
