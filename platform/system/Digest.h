#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/system/UString.h"

namespace Quor::System {

using Md5Digest = std::array<std::byte, 16>;
using Sha256Digest = std::array<std::byte, 32>;

Md5Digest Md5(std::span<const std::byte> bytes);
Sha256Digest Sha256(std::span<const std::byte> bytes);
/// The MD5 of the rest of a stream; nothing when it cannot be read to its end.
std::optional<Md5Digest> Md5(std::istream& stream);

/// The MD5 of bytes given piece by piece. One thread at a time may call it.
class Md5Hash {
public:
    Md5Hash();
    ~Md5Hash();

    void Add(std::span<const std::byte> bytes);
    /// The MD5 of all that was added. It ends the hash: add nothing after it.
    Md5Digest Finish();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

UString Base64Encode(std::span<const std::byte> bytes);
/// The bytes of a Base64 text, in which white space is ignored; nothing when the text is not Base64.
std::optional<std::vector<std::byte>> Base64Decode(const UString& text);

}  // namespace Quor::System
