#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/system/Immortal.h"
#include "platform/system/Memory.h"
#include "platform/system/Threading.h"
#include "platform/system/UString.h"
#include "platform/utilities/LockBytesWriteStream.h"

namespace Quor::System {

/// The host's view of its downloads, published with a `LibraryCallbackRegistrant`. Any thread may call.
class IStreamProvider : public INonTransferable {
public:
    static constexpr const char* kLibraryName = "libutilities";

    /// Waits until the path's download has ended, and returns whether the file is available; if not, `code` tells why.
    /// An unknown path gives false at once. Do not call it with the provider's mutex held.
    virtual bool WaitForDownload(const UString& path, int& code) = 0;

    /// The bytes of a path that is downloaded, whether or not they were saved to it; null for any other path.
    virtual std::unique_ptr<std::istream> OpenDownload(const UString& path) = 0;
};

/// Knows the download of each local path. A failed download is neither downloading nor downloaded. Any thread may call.
class StreamProvider final : public IStreamProvider {
public:
    static StreamProvider* GetInstance();

    /// Hold it to make a test and the action that depends on it one step. Take it before any queue or document lock.
    Threading::Mutex& GetMutex() { return m_mutex; }

    bool Downloading(const UString& path) const;
    bool Downloaded(const UString& path) const;

    /// The path is downloading from now on. The stream takes the place of an earlier one.
    void AddStream(const UString& path, const Memory::SharedPtr<CFI::LockBytesWriteStream>& stream);
    /// Moves the path's stream into place and sets its modification time. Returns false, and leaves an existing file
    /// as it was, when there is no stream, when it does not verify, or when the file cannot be written, which fails the
    /// stream. A stream without a total size must have passed `VerifySuccess`: nothing else tells that it is whole.
    [[nodiscard]] bool SaveStream(const UString& path);
    /// Counts a file that is on disk as downloaded.
    void FinishDownload(const UString& path);
    /// Forgets the path. Whoever waits for its stream still sees that one end.
    void EraseDownload(const UString& path);

    bool WaitForDownload(const UString& path, int& code) override;
    std::unique_ptr<std::istream> OpenDownload(const UString& path) override;

private:
    friend StreamProvider& Immortal<StreamProvider>();
    using StreamPtr = Memory::SharedPtr<CFI::LockBytesWriteStream>;
    class Publication;

    StreamProvider() = default;

    /// Nothing for an unknown path; null for a file that needed no stream.
    std::optional<StreamPtr> Find(const UString& path) const;
    void Put(const UString& path, StreamPtr stream);

    static const Publication kPublication;

    mutable Threading::Mutex m_mutex;
    std::unordered_map<UString, StreamPtr> m_streams;
};

}  // namespace Quor::System
