#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/http/HttpMessage.h"

namespace Quor::System::Http {

/// Reads a request's body, of whatever kind, in pieces. Failures are thrown as `RequestFailure`.
class BodyReader {
public:
    /// `request` must outlive the reader.
    explicit BodyReader(const HttpRequest& request);

    std::int64_t GetLength() const { return m_body.length; }

    /// Copies the next bytes and returns how many; 0 only once the whole length has been read.
    std::size_t Read(std::span<char> buffer);
    void Seek(std::int64_t position) { m_position = position; }

private:
    CallbackBody m_body;
    std::int64_t m_position = 0;
};

}  // namespace Quor::System::Http
