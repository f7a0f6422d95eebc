#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace LocalCloud {

class Blob;

inline constexpr auto kJsonContentType = "application/json";
inline constexpr auto kBinaryContentType = "application/octet-stream";

/// Takes the next piece of a stream of bytes.
using Sink = std::function<void(std::string_view)>;

struct RequestHead {
    std::string method;
    std::string target;                                        ///< Path and query, as they were sent.
    std::vector<std::pair<std::string, std::string>> headers;  ///< Sorted by name.
    std::string jsonParameter;                                 ///< The query parameter "json", decoded.

    /// The value of a header, whatever the case of its name; empty when it was not sent.
    std::string Header(const std::string& name) const;
};

/// The body of a request, still on the wire.
class Body {
public:
    virtual ~Body() = default;
    /// The bytes not yet read.
    virtual std::int64_t Remaining() const = 0;
    /// Hands the rest to `sink`. Throws when the connection breaks first.
    virtual void Read(const Sink& sink) = 0;
};

/// A body that goes out in valid HTTP but differs from the reply's. Halves round down.
enum class BodyChange {
    Half,         ///< The first half, announced as such.
    Appended,     ///< The whole body and 1000 bytes of junk, all announced.
    LengthBelow,  ///< The whole body under a Content-Length of half, in a head that says the connection then closes.
    OtherBytes,   ///< As many bytes as the body, each one inverted.
    /// The whole body, then junk, with no Content-Length and a head that says the close ends it. The close comes from
    /// the client or the cloud's shutdown, or after 60 s or 4 GiB of junk.
    Endless,
};

struct Reply {
    enum class Delivery { Whole, HalfBody, Reset };

    int status = 0;
    std::string contentType;
    std::string text;
    std::shared_ptr<const Blob> file;  ///< When set, it is the body.
    Delivery delivery = Delivery::Whole;
    std::optional<BodyChange> change;  ///< Applies to a whole delivery.
};

/// Answers one request. Called on many threads at once; what it throws resets the connection.
using RequestHandler = std::function<Reply(const RequestHead&, Body&)>;

}  // namespace LocalCloud
