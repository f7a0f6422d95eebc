#include "platform/utilities/StagedFile.h"

#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/Files.h"
#include "platform/system/Immortal.h"
#include "platform/system/Log.h"

namespace Quor::System::CFI {
namespace {

namespace fs = std::filesystem;

constexpr auto kAsUmaskAllows =
    static_cast<mode_t>(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);

// A temporary name is kPrefix, the machine's name, '-', the process id, '-', a number and kSuffix. The machine's name
// keeps a process from judging the files of another machine that shares the folder.
constexpr std::string_view kPrefix = ".download-";
constexpr std::string_view kSuffix = ".tmp";

/// What the temporary names of this machine's processes begin with.
struct MachinePrefix {
    static std::string Make()
    {
        std::array<char, 256> host{};
        gethostname(host.data(), host.size() - 1);
        std::string prefix(kPrefix);
        for (const char* c = host.data(); *c != '\0'; ++c) {
            prefix += std::isalnum(static_cast<unsigned char>(*c)) || *c == '.' || *c == '-' ? *c : '_';
        }
        return prefix + '-';
    }

    const std::string text = Make();
};

const std::string& GetMachinePrefix()
{
    return Immortal<MachinePrefix>().text;
}

std::string NextTemporaryName()
{
    static std::atomic<unsigned> counter;
    return GetMachinePrefix() + std::to_string(getpid()) + '-' + std::to_string(++counter) + std::string(kSuffix);
}

/// The process of this machine that staged a file of this name; nothing for any other name.
std::optional<pid_t> GetStagingProcess(std::string_view name)
{
    const std::string_view prefix = GetMachinePrefix();
    if (!name.starts_with(prefix) || !name.ends_with(kSuffix)) return std::nullopt;
    const std::string numbers(name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size()));

    pid_t process = 0;
    unsigned number = 0;
    const char* const end = numbers.data() + numbers.size();
    const auto [dash, processError] = std::from_chars(numbers.data(), end, process);
    if (processError != std::errc() || process <= 0 || dash == end || *dash != '-') return std::nullopt;
    const auto [rest, numberError] = std::from_chars(dash + 1, end, number);
    if (numberError != std::errc() || rest != end) return std::nullopt;
    return process;
}

bool IsGone(pid_t process)
{
    return kill(process, 0) != 0 && errno == ESRCH;
}

/// Removes the files in the folder that processes which are gone had staged.
void RemoveAbandoned(const fs::path& folder)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const auto process = GetStagingProcess(entry->path().filename().native());
        if (process && IsGone(*process)) unlink(entry->path().c_str());
    }
}

/// The folders into which this process has staged a file.
class VisitedFolders {
public:
    /// Returns whether the folder is new.
    bool Visit(const fs::path& folder)
    {
        const std::lock_guard lock(m_mutex);
        return m_folders.insert(folder).second;
    }

private:
    std::mutex m_mutex;
    std::set<fs::path> m_folders;
};

/// A file system without unnamed files says so with these; any other failure would stop a named file too.
bool LacksUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR;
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
    // Bytes staged anywhere else would be lost when they could not be moved beside the target after all.
    const UString folder = CFI_split_filespec(target).directory;
    if (CFI_create_directory_path(folder) != CFI_SUCCESS) return false;
    m_folder = folder.str();

    const bool unnamed = OpenUnnamed();
    if (!unnamed && !LacksUnnamedFiles(errno)) return false;
    // One look a folder and process: what a process leaves while this one runs waits for one that has not looked yet.
    if (Immortal<VisitedFolders>().Visit(m_folder)) RemoveAbandoned(m_folder);
    return unnamed || CreateNamed();
}

bool StagedFile::Append(std::string_view bytes)
{
    if (m_gatheredSize + bytes.size() > kGatherSize && !Flush()) return false;
    if (bytes.size() >= kGatherSize) return WriteAll(bytes);

    if (!m_gathered) m_gathered = std::make_unique_for_overwrite<char[]>(kGatherSize);
    std::memcpy(m_gathered.get() + m_gatheredSize, bytes.data(), bytes.size());
    m_gatheredSize += bytes.size();
    return true;
}

bool StagedFile::Flush()
{
    return WriteAll({m_gathered.get(), std::exchange(m_gatheredSize, 0)});
}

bool StagedFile::Close()
{
    if (m_descriptor == kClosed) return true;

    const bool kept = Flush() && (!m_path.empty() || GiveName());
    m_gathered.reset();
    return close(std::exchange(m_descriptor, kClosed)) == 0 && kept;
}

bool StagedFile::MoveTo(const UString& target, std::int64_t modifiedTime)
{
    return CFI_is_plain_name(CFI_ask_os_leaf(target)) && Close() && RenameTo(target, modifiedTime);
}

void StagedFile::Discard()
{
    if (m_descriptor != kClosed) close(std::exchange(m_descriptor, kClosed));
    if (!m_path.empty()) unlink(m_path.c_str());
    m_path.clear();
    m_gathered.reset();
    m_gatheredSize = 0;
}

bool StagedFile::OpenUnnamed()
{
    // Such a file is named through its descriptor's entry there. A process asks once.
    static const bool canBeNamed = access("/proc/self/fd", F_OK) == 0;
    if (!canBeNamed) {
        errno = EOPNOTSUPP;
        return false;
    }
    m_descriptor = open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kAsUmaskAllows);
    return m_descriptor != kClosed;
}

bool StagedFile::CreateNamed()
{
    // A process that had the same id and was killed may have left files of these names.
    while (true) {
        fs::path path = m_folder / NextTemporaryName();
        m_descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kAsUmaskAllows);
        if (m_descriptor != kClosed) {
            m_path = std::move(path);
            return true;
        }
        if (errno != EEXIST) return false;
    }
}

bool StagedFile::GiveName()
{
    const std::string descriptor = Format("/proc/self/fd/%d", m_descriptor).str();
    while (true) {
        fs::path path = m_folder / NextTemporaryName();
        if (linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_path = std::move(path);
            return true;
        }
        if (errno != EEXIST) return false;
    }
}

bool StagedFile::WriteAll(std::string_view bytes) const
{
    while (!bytes.empty()) {
        const ssize_t written = write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool StagedFile::RenameTo(const UString& target, std::int64_t modifiedTime)
{
    if (modifiedTime > 0 && !SetModifiedTime(m_path, std::chrono::milliseconds(modifiedTime))) return false;
    if (std::rename(m_path.c_str(), target.to_locale()) != 0) return false;
    m_path.clear();
    return true;
}

std::unique_ptr<std::istream> OpenForReading(const UString& path)
{
    auto file = std::make_unique<std::ifstream>(path.str(), std::ios::binary);
    return file->is_open() ? std::move(file) : nullptr;
}

}  // namespace Quor::System::CFI
