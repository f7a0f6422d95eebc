#pragma once

#include <exception>
#include <source_location>
#include <stdexcept>

#include "platform/system/UString.h"

namespace Quor {

/// The host's error codes that have a name in the module or the platform.
namespace ErrorCode {
inline constexpr int None = 0;
inline constexpr int TransferFailed = 65;
inline constexpr int FileNotFound = 1020001;
inline constexpr int FileUnreadable = 1020002;
inline constexpr int ObjectLocked = 4520002;
inline constexpr int DocumentNotFound = 4521010;
inline constexpr int SavePending = 4521041;
inline constexpr int LoginFailed = 4523002;
inline constexpr int ConnectorNotRunning = 4523003;
inline constexpr int Internal = 4524999;
}  // namespace ErrorCode

/// The host's text for one of its error codes or for an HTTP status; a general text for any other number.
UString ERROR_decode(int code);

namespace Error {

/// A raised host error.
class Exception : public std::runtime_error {
public:
    Exception(int code, const UString& message, std::source_location where = std::source_location::current());
    ~Exception() override;
    Exception(const Exception&) = default;

    int GetCode() const { return m_code; }

    /// Whether the error is too grave for a handler to finish: memory has run out.
    bool ShouldRethrow() const;
    [[noreturn]] void Rethrow() const;
    /// Finishes the error by logging it with its source position.
    void Handle() const;

private:
    int m_code;
    std::source_location m_where;
};

namespace Severe {

/// Any standard exception as a host error marked with `where`. A host error keeps its code.
Exception Convert(const std::exception& exception, std::source_location where = std::source_location::current());

}  // namespace Severe
}  // namespace Error
}  // namespace Quor
