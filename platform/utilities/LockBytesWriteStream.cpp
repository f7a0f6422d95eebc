#include "platform/utilities/LockBytesWriteStream.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <utility>

#include "platform/system/Error.h"
#include "platform/utilities/StagedFile.h"

namespace Quor::System::CFI {

/// The mutex is held during file operations, so what others ask for meanwhile is atomic.
struct LockBytesWriteStream::State {
    explicit State(UString path) : target(std::move(path)) {}

    bool Verifies() const { return outcome != Outcome::Failed && (totalSize < 0 || totalSize == written); }
    bool IsKnownToBeWhole() const { return Verifies() && (totalSize >= 0 || verified); }
    bool EnsureFile() { return file.Exists() || file.Create(target); }

    void End(Outcome result)
    {
        outcome = result;
        ended.notify_all();
    }

    /// A failed stream keeps its first code: its waiters may have read it already.
    void Fail(int code)
    {
        if (outcome == Outcome::Failed) return;
        file.Discard();
        error = code;
        End(Outcome::Failed);
    }

    void Complete()
    {
        if (!Verifies() || !file.Close()) return Fail(ErrorCode::TransferFailed);
        verified = true;
        End(Outcome::Succeeded);
    }

    const UString target;
    std::atomic<Outcome> outcome = Outcome::Open;
    std::atomic<std::int64_t> totalSize = -1;
    std::atomic<std::int64_t> modifiedTime = 0;

    std::mutex mutex;
    std::condition_variable ended;
    StagedFile file;
    UString savedPath;
    std::int64_t written = 0;
    bool verified = false;  ///< Since the last write.
    int error = ErrorCode::None;
};

LockBytesWriteStream::LockBytesWriteStream(UString path) : m_state(std::make_unique<State>(std::move(path))) {}

LockBytesWriteStream::~LockBytesWriteStream() = default;

void LockBytesWriteStream::SetDownloadState(DownloadState state)
{
    const std::lock_guard lock(m_state->mutex);
    if (state == DownloadState::Complete && m_state->outcome == Outcome::Open) m_state->Complete();
}

void LockBytesWriteStream::SetDownloadError(int code)
{
    const std::lock_guard lock(m_state->mutex);
    m_state->Fail(code);
}

void LockBytesWriteStream::SetTotalSize(std::int64_t size)
{
    m_state->totalSize = size;
}

void LockBytesWriteStream::SetModifiedTime(std::int64_t millisecondsSinceEpoch)
{
    m_state->modifiedTime = millisecondsSinceEpoch;
}

bool LockBytesWriteStream::VerifySuccess()
{
    const std::lock_guard lock(m_state->mutex);
    if (!m_state->file.Flush()) m_state->Fail(ErrorCode::TransferFailed);
    m_state->verified = m_state->Verifies();
    return m_state->verified;
}

std::streamsize LockBytesWriteStream::xsputn(const char* bytes, std::streamsize count)
{
    const std::lock_guard lock(m_state->mutex);
    if (m_state->outcome != Outcome::Open || !m_state->savedPath.empty()) return 0;

    if (!m_state->EnsureFile() || !m_state->file.Append({bytes, static_cast<std::size_t>(count)})) {
        m_state->Fail(ErrorCode::TransferFailed);
        return 0;
    }
    m_state->written += count;
    m_state->verified = false;
    return count;
}

LockBytesWriteStream::int_type LockBytesWriteStream::overflow(int_type byte)
{
    if (byte == traits_type::eof()) return traits_type::not_eof(byte);
    const char character = traits_type::to_char_type(byte);
    return xsputn(&character, 1) == 1 ? byte : traits_type::eof();
}

LockBytesWriteStream::Outcome LockBytesWriteStream::GetOutcome() const
{
    return m_state->outcome;
}

bool LockBytesWriteStream::WaitForEnd(int& code) const
{
    std::unique_lock lock(m_state->mutex);
    m_state->ended.wait(lock, [this] { return m_state->outcome != Outcome::Open; });
    code = m_state->error;
    return m_state->outcome == Outcome::Succeeded;
}

bool LockBytesWriteStream::SaveAs(const UString& path)
{
    // The caller may be the writer of an earlier stream of this path, while this one has only just begun.
    const std::lock_guard lock(m_state->mutex);
    if (!m_state->IsKnownToBeWhole()) return false;
    if (!m_state->savedPath.empty()) return m_state->savedPath == path;

    if (m_state->target.empty() || !m_state->EnsureFile() || !m_state->file.MoveTo(path, m_state->modifiedTime)) {
        m_state->Fail(ErrorCode::TransferFailed);
        return false;
    }
    m_state->savedPath = path;
    return true;
}

std::unique_ptr<std::istream> LockBytesWriteStream::OpenBytes() const
{
    const std::lock_guard lock(m_state->mutex);
    if (m_state->outcome != Outcome::Succeeded) return nullptr;
    if (m_state->written == 0) return std::make_unique<std::istringstream>();
    return OpenForReading(m_state->savedPath.empty() ? m_state->file.GetPath().string() : m_state->savedPath);
}

}  // namespace Quor::System::CFI
