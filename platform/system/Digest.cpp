/*
 * Computes MD5 and SHA-256 digests and converts Base64, all through OpenSSL. Bytes in memory are
 * hashed in one call, while a stream is fed piece by piece to Md5Hash, so its length does not
 * affect memory use. A digest that OpenSSL fails to compute raises an internal error; a stream
 * that cannot be read or a malformed text gives an empty result instead.
 */
#include "platform/system/Digest.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <string>

#include <openssl/evp.h>

#include "platform/system/Error.h"

namespace Quor::System {
namespace {

constexpr std::size_t kReadSize = 256 * 1024;

// Base64 turns each group of three bytes into four characters.
constexpr std::size_t kGroupBytes = 3;
constexpr std::size_t kGroupCharacters = 4;
// The last group carries at least one byte, which takes two characters, so at most two are
// padding.
constexpr std::size_t kMaxPadding = 2;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

template <class Byte>
unsigned char* Raw(Byte* bytes)
{
    return reinterpret_cast<unsigned char*>(bytes);
}

[[noreturn]] void ThrowUnavailable(const char* name)
{
    throw Error::Exception(ErrorCode::Internal, UString(name) + " is not available");
}

template <class Digest>
Digest DigestOf(std::span<const std::byte> bytes, const EVP_MD* type, const char* name)
{
    Digest digest{};
    // OpenSSL writes as many bytes as `type` produces, so Digest must have just that size: 16 for
    // MD5, 32 for SHA-256.
    if (EVP_Digest(bytes.data(), bytes.size(), Raw(digest.data()), nullptr, type, nullptr) != 1) ThrowUnavailable(name);
    return digest;
}

}  // namespace

Md5Digest Md5(std::span<const std::byte> bytes)
{
    return DigestOf<Md5Digest>(bytes, EVP_md5(), "MD5");
}

Sha256Digest Sha256(std::span<const std::byte> bytes)
{
    return DigestOf<Sha256Digest>(bytes, EVP_sha256(), "SHA-256");
}

std::optional<Md5Digest> Md5(std::istream& stream)
{
    Md5Hash hash;
    const auto piece = std::make_unique_for_overwrite<std::byte[]>(kReadSize);
    while (stream) {
        stream.read(reinterpret_cast<char*>(piece.get()), kReadSize);
        // The last read usually falls short and fails the stream, yet its bytes count. A stream of
        // 600 KiB comes in pieces of 256, 256 and 88 KiB.
        hash.Add({piece.get(), static_cast<std::size_t>(stream.gcount())});
    }
    // The loop also ends on a read error or a stream that never opened. Neither sets the
    // end-of-file state, so no digest of partial data gets out.
    if (!stream.eof()) return std::nullopt;
    return hash.Finish();
}

struct Md5Hash::Context {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> evp{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

Md5Hash::Md5Hash() : m_context(std::make_unique<Context>())
{
    if (!m_context->evp || EVP_DigestInit(m_context->evp.get(), EVP_md5()) != 1) ThrowUnavailable("MD5");
}

// Defined here because deleting the context needs its complete type, which the header does not
// have.
Md5Hash::~Md5Hash() = default;

void Md5Hash::Add(std::span<const std::byte> bytes)
{
    if (EVP_DigestUpdate(m_context->evp.get(), bytes.data(), bytes.size()) != 1) ThrowUnavailable("MD5");
}

Md5Digest Md5Hash::Finish()
{
    Md5Digest digest{};
    if (EVP_DigestFinal(m_context->evp.get(), Raw(digest.data()), nullptr) != 1) ThrowUnavailable("MD5");
    return digest;
}

UString Base64Encode(std::span<const std::byte> bytes)
{
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 = 2 groups, hence 8 characters.
    const std::size_t groups = (bytes.size() + kGroupBytes - 1) / kGroupBytes;
    std::string text(groups * kGroupCharacters, '\0');
    // OpenSSL also writes a closing NUL, which lands on the string's own terminator.
    EVP_EncodeBlock(Raw(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::vector<std::byte>> Base64Decode(const UString& text)
{
    std::string characters = text.str();
    std::erase_if(characters, [](char each) { return kWhiteSpace.find(each) != std::string_view::npos; });

    // OpenSSL takes padding anywhere, and decodes it to zero bytes.
    const std::size_t dataEnd = std::min(characters.find_first_not_of(kAlphabet), characters.size());
    // Everything from the first character outside the alphabet counts as padding, and the next
    // check accepts it only if it is all '='. For "TQ==" the data ends at 2 and the padding is 2.
    const std::size_t padding = characters.size() - dataEnd;
    if (padding > kMaxPadding || characters.find_first_not_of('=', dataEnd) != std::string::npos) return std::nullopt;
    if (characters.size() % kGroupCharacters != 0) return std::nullopt;

    // OpenSSL writes three bytes for each group, padded or not, so the buffer first takes whole
    // groups. "TQ==" fills 3 bytes and is then cut by its padding to 1.
    std::vector<std::byte> bytes(characters.size() / kGroupCharacters * kGroupBytes);
    const int decoded = EVP_DecodeBlock(Raw(bytes.data()), Raw(characters.data()), static_cast<int>(characters.size()));
    if (decoded != std::ssize(bytes)) return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Quor::System
