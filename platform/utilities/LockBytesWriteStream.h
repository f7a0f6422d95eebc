#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <streambuf>

#include "platform/system/Memory.h"
#include "platform/system/UString.h"

namespace Quor::System {
class StreamProvider;
}

namespace Quor::System::CFI {

enum class DownloadState { Receiving = 1, Complete = 3 };

/// Takes the bytes of one download into a temporary file, which it opens at the first write and removes at its end
/// unless it was saved. One thread writes; any thread may call the other operations.
class LockBytesWriteStream : public std::streambuf, public INonTransferable {
public:
    /// `path` is where the file is meant to go.
    explicit LockBytesWriteStream(UString path);
    ~LockBytesWriteStream() override;

    /// Only `Complete` changes anything: it ends an open stream and wakes its waiters, failing it unless it verifies.
    void SetDownloadState(DownloadState state);

    /// Fails the stream with a host error code and wakes its waiters. A stream that has failed already keeps the code
    /// of its first failure, so that every waiter reads the same one.
    void SetDownloadError(int code);

    /// The number of bytes to expect; negative, as at first, when it is not known.
    void SetTotalSize(std::int64_t size);
    /// The time that the saved file gets. Unless it is positive, the file keeps the time of its download.
    void SetModifiedTime(std::int64_t millisecondsSinceEpoch);

    /// Whether the stream has not failed, every byte is written and, where a total size is set, they add up to it.
    bool VerifySuccess();

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int_type overflow(int_type byte) override;

private:
    friend class System::StreamProvider;
    struct State;
    enum class Outcome { Open, Succeeded, Failed };

    /// Never waits, not even for a write.
    Outcome GetOutcome() const;
    /// Returns whether the stream succeeded, and gives its error code.
    bool WaitForEnd(int& code) const;
    bool SaveAs(const UString& path);
    /// Null unless the stream has succeeded.
    std::unique_ptr<std::istream> OpenBytes() const;

    std::unique_ptr<State> m_state;
};

}  // namespace Quor::System::CFI
