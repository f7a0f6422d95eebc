#include "Cirrel_Services_Requests_DownloadCheck.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/model/DocumentIdentifier.h"
#include "platform/system/Log.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
/// Pieces handed off and not yet hashed, which bounds the memory that a fast transfer can take.
constexpr std::size_t kPiecesInFlight = 4;

std::optional<System::Md5Digest> ReadMd5(const UString& checksum)
{
    const auto bytes = System::Base64Decode(checksum);
    System::Md5Digest digest{};
    if (checksum.empty() || !bytes || bytes->size() != digest.size()) return std::nullopt;
    std::ranges::copy(*bytes, digest.begin());
    return digest;
}

}  // namespace

ExpectedContent ExpectedContent::Of(const DocumentPtr& document)
{
    if (document.isNull()) return {};

    ExpectedContent expected{.md5 = ReadMd5(Model::DocumentIdentifier::From(document).GetFileCheckSum())};
    if (const std::int64_t length = document->GetFileSize(); length >= 0) expected.length = length;
    return expected;
}

void OverlappedMd5::Add(std::span<const std::byte> bytes)
{
    // Copied, since the transfer reuses its buffer as soon as the bytes are written.
    while (!bytes.empty()) {
        if (m_piece.capacity() == 0) m_piece.reserve(kPieceBytes);
        const std::size_t taken = std::min(bytes.size(), kPieceBytes - m_piece.size());
        m_piece.insert(m_piece.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
        bytes = bytes.subspan(taken);
        if (m_piece.size() == kPieceBytes) HandOff();
    }
}

System::Md5Digest OverlappedMd5::Finish()
{
    for (std::future<void>& hashed : m_handedOff) {
        hashed.get();
    }
    m_hash.Add(m_piece);
    return m_hash.Finish();
}

void OverlappedMd5::HandOff()
{
    if (m_handedOff.size() == kPiecesInFlight) {
        m_handedOff.front().get();
        m_handedOff.pop_front();
    }
    // One thread, so the pieces are hashed in the order of their arrival.
    if (!m_pool) m_pool.emplace(1);
    m_handedOff.push_back(m_pool->Submit([this, piece = std::exchange(m_piece, {})] { m_hash.Add(piece); }));
}

DownloadCheck::DownloadCheck(std::streambuf& target, ExpectedContent expected) : m_target(target), m_expected(expected)
{
    if (m_expected.md5) m_md5.emplace();
}

UString DownloadCheck::FindMismatch()
{
    const auto bytes = [](std::int64_t count) { return static_cast<long long>(count); };
    if (StoppedTheTransfer()) {
        return System::Format("length: expected %lld bytes, received at least %lld", bytes(*m_expected.length),
                              bytes(m_received));
    }
    if (m_expected.length && m_received != *m_expected.length) {
        return System::Format("length: expected %lld bytes, received %lld", bytes(*m_expected.length),
                              bytes(m_received));
    }
    if (m_md5) {
        const System::Md5Digest received = m_md5->Finish();
        if (received != *m_expected.md5) {
            return "MD5: expected " + System::Base64Encode(*m_expected.md5) + ", received " +
                   System::Base64Encode(received);
        }
    }
    return {};
}

std::streamsize DownloadCheck::xsputn(const char* bytes, std::streamsize count)
{
    m_received += count;
    if (StoppedTheTransfer()) return 0;

    const std::streamsize written = m_target.sputn(bytes, count);
    if (m_md5) m_md5->Add(std::as_bytes(std::span(bytes, static_cast<std::size_t>(written))));
    return written;
}

DownloadCheck::int_type DownloadCheck::overflow(int_type byte)
{
    if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
    const char character = traits_type::to_char_type(byte);
    return xsputn(&character, 1) == 1 ? byte : traits_type::eof();
}

int DownloadCheck::sync()
{
    return m_target.pubsync();
}

}  // namespace Quor::Cirrel::Services::Requests
