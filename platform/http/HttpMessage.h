#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <streambuf>
#include <variant>
#include <vector>

#include "platform/system/UString.h"

namespace Quor::System::Http {

enum class HttpMethod { Get = 0, Delete = 2, Post = 6 };

namespace HttpStatus {
inline constexpr int NotSent = -1;  ///< For callers; the client never reports it.
inline constexpr int Ok = 200;
inline constexpr int Accepted = 202;
inline constexpr int NoContent = 204;
inline constexpr int BadRequest = 400;
inline constexpr int Unauthorized = 401;
inline constexpr int Forbidden = 403;
inline constexpr int NotFound = 404;
inline constexpr int RequestTimeout = 408;
inline constexpr int Conflict = 409;
inline constexpr int TooManyRequests = 429;
inline constexpr int InternalServerError = 500;
inline constexpr int BadGateway = 502;
inline constexpr int GatewayTimeout = 504;
inline constexpr int BandwidthLimitExceeded = 509;
inline constexpr int BrokenTransfer = 598;  ///< The exchange broke off or stalled.
inline constexpr int NoConnection = 599;    ///< No connection, or none to a trusted peer.
}  // namespace HttpStatus

/// As it is written in a request: "GET".
const char* NameOf(HttpMethod method);

/// Whether a segment of a path is "." or "..", spelt out or percent-encoded.
bool IsDotSegment(const UString& segment);

struct NameValue {
    UString name;
    UString value;
};

/// The value of the first header of that name, in any case.
std::optional<UString> FindHeader(const std::vector<NameValue>& headers, const UString& name);

struct HttpResponse {
    int code = HttpStatus::NotSent;
    std::vector<NameValue> headers;
    UString body;  ///< Empty when the request has a stream for it.

    /// The first header of that name, in any case.
    std::optional<UString> GetHeader(const UString& name) const { return FindHeader(headers, name); }
};

/// A request body streamed from the first `length` bytes of a file. A shorter file breaks the transfer.
struct FileBody {
    UString path;
    std::int64_t length = 0;
};

/// A request body of `length` bytes that a callback supplies in pieces.
struct CallbackBody {
    std::int64_t length = 0;
    /// Copies at most `size` x `count` bytes from `position` on, and returns how many. A position may be asked twice.
    std::function<std::size_t(char* buffer, std::size_t size, std::size_t count, std::int64_t position)> read;
};

/// One request. It may be sent again. Its callbacks run on the sending thread.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    UString host;
    UString path;                  ///< Percent-encoded already.
    std::vector<NameValue> query;  ///< Encoded by the client.
    std::vector<NameValue> headers;
    std::variant<std::monostate, UString, FileBody, CallbackBody> body;

    /// Called once, when the status and the headers have arrived and before any of the body.
    std::function<void(const HttpResponse&)> onResponseHeaders;
    /// Called once after that, whatever the status. Gives the stream that takes the response's body, or null for none.
    /// A write that it refuses breaks the transfer.
    std::function<std::streambuf*()> getResponseStreambuf;
};

}  // namespace Quor::System::Http
