#pragma once

#include <cstdint>
#include <deque>
#include <future>
#include <optional>
#include <span>
#include <streambuf>
#include <vector>

#include "Cirrel_Services_HostTypes.h"
#include "platform/system/Digest.h"
#include "platform/system/Threading.h"

// A download is judged by what the cloud said of the file before it was sent: framing alone cannot tell a short or a
// different file from the right one.

namespace Quor::Cirrel::Services::Requests {

/// What the bytes of a download must be. Either may be unknown.
struct ExpectedContent {
    /// From the document's length and checksum. A checksum counts only as the Base64 text of an MD5, the form that
    /// the module itself sends; a placeholder is stored as empty. Nothing is known without a document.
    static ExpectedContent Of(const DocumentPtr& document);

    std::optional<std::int64_t> length;
    std::optional<System::Md5Digest> md5;
};

/// The MD5 of bytes that arrive piece by piece. From the first full piece on, it hashes on a thread of its own, so that
/// hashing overlaps the arrival of the next pieces rather than adding to the download's time.
class OverlappedMd5 {
public:
    void Add(std::span<const std::byte> bytes);
    /// Waits for the hashing of all that was added. Add nothing after it.
    System::Md5Digest Finish();

private:
    void HandOff();

    System::Md5Hash m_hash;  ///< Used by one thread at a time: the pool's, then the caller of `Finish`.
    std::vector<std::byte> m_piece;
    std::deque<std::future<void>> m_handedOff;
    /// Last, so that it finishes its work before the rest goes.
    std::optional<System::Threading::ThreadPool> m_pool;
};

/// Passes the body of a download on to the stream that keeps it, and judges it against what it should be. It takes no
/// byte beyond the expected length, so that a body without end breaks the transfer instead of filling the disk. One
/// thread writes and then asks for the verdict.
class DownloadCheck final : public std::streambuf {
public:
    DownloadCheck(std::streambuf& target, ExpectedContent expected);

    bool ExpectsLength() const { return m_expected.length.has_value(); }
    /// Whether more bytes came than expected, so that the check refused them.
    bool StoppedTheTransfer() const { return m_expected.length && m_received > *m_expected.length; }

    /// Call once the body has ended. Empty when the bytes are as expected, else which check failed, with what it
    /// expected and what arrived.
    UString FindMismatch();

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int_type overflow(int_type byte) override;
    int sync() override;

private:
    std::streambuf& m_target;
    const ExpectedContent m_expected;
    std::int64_t m_received = 0;  ///< Also the bytes refused.
    std::optional<OverlappedMd5> m_md5;
};

}  // namespace Quor::Cirrel::Services::Requests
