#include "platform/utilities/StreamProvider.h"

#include <istream>
#include <mutex>
#include <utility>

#include "platform/system/Callbacks.h"
#include "platform/system/Error.h"
#include "platform/system/Log.h"
#include "platform/utilities/StagedFile.h"

namespace Quor::System {

using CFI::LockBytesWriteStream;

/// Lives as long as the library. The provider itself is never destroyed, so this ends its streams, whose temporary
/// files would stay behind.
class StreamProvider::Publication {
public:
    ~Publication()
    {
        const std::lock_guard lock(GetInstance()->m_mutex);
        GetInstance()->m_streams.clear();
    }

private:
    LibraryCallbackRegistrant m_registrant{std::type_identity<IStreamProvider>{}, *GetInstance()};
};

const StreamProvider::Publication StreamProvider::kPublication;

StreamProvider* StreamProvider::GetInstance()
{
    return &Immortal<StreamProvider>();
}

bool StreamProvider::Downloading(const UString& path) const
{
    const auto stream = Find(path).value_or(nullptr);
    return stream && stream->GetOutcome() == LockBytesWriteStream::Outcome::Open;
}

bool StreamProvider::Downloaded(const UString& path) const
{
    const auto stream = Find(path);
    return stream && (stream->isNull() || (*stream)->GetOutcome() == LockBytesWriteStream::Outcome::Succeeded);
}

void StreamProvider::AddStream(const UString& path, const Memory::SharedPtr<LockBytesWriteStream>& stream)
{
    if (QUOR_ALWAYS(stream != nullptr)) Put(path, stream);
}

bool StreamProvider::SaveStream(const UString& path)
{
    const auto stream = Find(path).value_or(nullptr);
    return stream && stream->SaveAs(path);
}

void StreamProvider::FinishDownload(const UString& path)
{
    Put(path, nullptr);
}

void StreamProvider::EraseDownload(const UString& path)
{
    // A stream may remove a large file as it goes, so it outlives the lock.
    decltype(m_streams)::node_type erased;
    const std::lock_guard lock(m_mutex);
    erased = m_streams.extract(path);
}

bool StreamProvider::WaitForDownload(const UString& path, int& code)
{
    const auto stream = Find(path);
    code = stream ? ErrorCode::None : ErrorCode::FileNotFound;
    return stream && (stream->isNull() || (*stream)->WaitForEnd(code));
}

std::unique_ptr<std::istream> StreamProvider::OpenDownload(const UString& path)
{
    const auto stream = Find(path);
    if (!stream) return nullptr;
    return stream->isNull() ? CFI::OpenForReading(path) : (*stream)->OpenBytes();
}

std::optional<StreamProvider::StreamPtr> StreamProvider::Find(const UString& path) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_streams.find(path);
    if (found == m_streams.end()) return std::nullopt;
    return found->second;
}

void StreamProvider::Put(const UString& path, StreamPtr stream)
{
    // The earlier stream leaves through the parameter, after the lock.
    const std::lock_guard lock(m_mutex);
    m_streams[path].swap(stream);
}

}  // namespace Quor::System
