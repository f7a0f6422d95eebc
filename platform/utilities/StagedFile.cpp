#include "platform/utilities/StagedFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace Quor::System::CFI {
namespace {

namespace fs = std::filesystem;

constexpr auto kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
constexpr auto kAsUmaskAllows =
    kOwnerOnly | fs::perms::group_read | fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;

std::string NextTemporaryName()
{
    static std::atomic<unsigned> counter;
    return Format(".download-%d-%u.tmp", getpid(), ++counter).str();
}

bool SetModifiedTime(const fs::path& path, std::chrono::milliseconds sinceEpoch)
{
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const timespec accessedAndModified[] = {
        {.tv_nsec = UTIME_OMIT},
        {.tv_sec = seconds.count(), .tv_nsec = std::chrono::nanoseconds(sinceEpoch - seconds).count()}};
    return utimensat(AT_FDCWD, path.c_str(), accessedAndModified, 0) == 0;
}

}  // namespace

StagedFile::~StagedFile()
{
    Discard();
}

bool StagedFile::Create(const UString& target)
{
    if (CreateBeside(target)) return true;

    std::error_code error;
    const fs::path sharedFolder = fs::temp_directory_path(error);
    return !error && CreateIn(sharedFolder, kOwnerOnly);
}

bool StagedFile::Append(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool StagedFile::Close()
{
    return m_descriptor == kClosed || close(std::exchange(m_descriptor, kClosed)) == 0;
}

bool StagedFile::MoveTo(const UString& target, std::int64_t modifiedTime)
{
    if (!CFI_is_plain_name(CFI_ask_os_leaf(target)) || !Close()) return false;
    if (RenameTo(target, modifiedTime)) return true;

    const bool onAnotherFileSystem = errno == EXDEV;
    if (!onAnotherFileSystem || !CopyTo(target, modifiedTime)) return false;
    Discard();
    return true;
}

void StagedFile::Discard()
{
    Close();
    if (!m_path.empty()) unlink(m_path.c_str());
    m_path.clear();
}

bool StagedFile::CreateBeside(const UString& target)
{
    const UString folder = CFI_split_filespec(target).directory;
    return CFI_create_directory_path(folder) == CFI_SUCCESS && CreateIn(folder.str(), kAsUmaskAllows);
}

bool StagedFile::CreateIn(const fs::path& folder, fs::perms permissions)
{
    // A process that had the same id and was killed may have left files of these names.
    while (true) {
        fs::path path = folder / NextTemporaryName();
        m_descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(permissions));
        if (m_descriptor != kClosed) {
            m_path = std::move(path);
            return true;
        }
        if (errno != EEXIST) return false;
    }
}

bool StagedFile::RenameTo(const UString& target, std::int64_t modifiedTime)
{
    if (modifiedTime > 0 && !SetModifiedTime(m_path, std::chrono::milliseconds(modifiedTime))) return false;
    if (std::rename(m_path.c_str(), target.to_locale()) != 0) return false;
    m_path.clear();
    return true;
}

bool StagedFile::CopyTo(const UString& target, std::int64_t modifiedTime) const
{
    // Staged once more, so that a copy that breaks off does not replace the target.
    StagedFile copy;
    std::error_code error;
    return copy.CreateBeside(target) && copy.Close() &&
           fs::copy_file(m_path, copy.m_path, fs::copy_options::overwrite_existing, error) &&
           copy.RenameTo(target, modifiedTime);
}

std::unique_ptr<std::istream> OpenForReading(const UString& path)
{
    auto file = std::make_unique<std::ifstream>(path.str(), std::ios::binary);
    return file->is_open() ? std::move(file) : nullptr;
}

}  // namespace Quor::System::CFI
