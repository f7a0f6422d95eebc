/*
 * Queries and changes files on disk and reports failures as errno values or empty results. The
 * queries go through Inspect, which refuses a path with a NUL and follows symbolic links. A line
 * is written to a temporary file that then takes the target's place. The default directory is only
 * a stored value: no function here resolves paths against it.
 */
#include "platform/system/Files.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/Guarded.h"
#include "platform/system/Immortal.h"
#include "platform/system/Log.h"

namespace Quor {
namespace {

using FileStatus = struct stat;

struct DefaultDirectory {
    UString path;
};

System::Guarded<DefaultDirectory>& GetDefaultDirectory()
{
    return Immortal<System::Guarded<DefaultDirectory>>();
}

/// The system would take such a path to end at the NUL, and so name another file.
bool HasNul(const UString& path)
{
    return path.str().find('\0') != std::string::npos;
}

int StatusOf(bool succeeded)
{
    // errno is valid only straight after the failed call, so no other call may come in between.
    return succeeded ? CFI_SUCCESS : errno;
}

int Inspect(const UString& path, FileStatus& status)
{
    return HasNul(path) ? EINVAL : StatusOf(stat(path.to_locale(), &status) == 0);
}

/// Beside `path`, because renaming is atomic only within one file system.
UString TemporaryPathFor(const UString& path)
{
    static std::atomic<unsigned> counter;
    // The process id keeps processes apart, and the counter the calls within one. For "/d/a.txt"
    // in process 71, the first name is "/d/.71-1.tmp".
    return CFI_merge_filespec(CFI_split_filespec(path).directory, System::Format(".%d-%u.tmp", getpid(), ++counter));
}

int WriteThroughToDisk(const UString& path, const UString& content)
{
    // The "x" makes opening fail if the file already exists, and the "e" keeps the descriptor from
    // programs started meanwhile.
    std::FILE* const file = std::fopen(path.to_locale(), "wxe");
    if (file == nullptr) return errno;

    // The order matters: fflush hands the buffer to the system, and only then can fsync force it
    // to disk. The chain stops at the first failure, so errno belongs to that step.
    const int written = StatusOf(std::fwrite(content.utf8_str(), 1, content.size(), file) == content.size() &&
                                 std::fflush(file) == 0 && fsync(fileno(file)) == 0);
    // Closes even after a failed write, to release the handle; the write's error then takes
    // precedence.
    const int closed = StatusOf(std::fclose(file) == 0);
    return written != CFI_SUCCESS ? written : closed;
}

}  // namespace

int CFI_ask_file_exist(const UString& path)
{
    FileStatus status{};
    // Succeeds for anything that exists, directories included; CFI_is_file is the narrower test.
    return Inspect(path, status);
}

int CFI_ask_directory_exist(const UString& path)
{
    FileStatus status{};
    if (const int error = Inspect(path, status); error != CFI_SUCCESS) return error;
    return S_ISDIR(status.st_mode) ? CFI_SUCCESS : ENOTDIR;
}

bool CFI_is_file(const UString& path)
{
    FileHeader header;
    return CFI_get_file_header(path, header) == CFI_SUCCESS;
}

int CFI_get_file_header(const UString& path, FileHeader& header)
{
    FileStatus status{};
    if (const int error = Inspect(path, status); error != CFI_SUCCESS) return error;
    // Only a regular file has a header here, and `header` is left untouched on failure.
    if (!S_ISREG(status.st_mode)) return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    header.length = status.st_size;
    return CFI_SUCCESS;
}

std::optional<FileDates> CFI_ask_file_dates(const UString& path)
{
    FileStatus status{};
    if (Inspect(path, status) != CFI_SUCCESS) return std::nullopt;
    return FileDates{.modified = status.st_mtime};
}

std::optional<System::Md5Digest> CFI_compute_checksum(const UString& path)
{
    if (!CFI_is_file(path)) return std::nullopt;
    std::ifstream file(path.str(), std::ios::binary);
    // A file that could not be opened leaves the stream failed, for which Md5 returns nothing.
    return System::Md5(file);
}

int CFI_create_directory_path(const UString& path)
{
    if (HasNul(path)) return EINVAL;
    std::error_code error;
    std::filesystem::create_directories(path.str(), error);
    return error.value();
}

int CFI_write_line(const UString& path, const UString& line)
{
    if (HasNul(path)) return EINVAL;

    const UString temporary = TemporaryPathFor(path);
    int status = WriteThroughToDisk(temporary, line + "\n");
    // Renaming replaces the target in one step, so a reader sees either the old content or the
    // whole new line. Earlier content is not kept.
    if (status == CFI_SUCCESS) status = StatusOf(std::rename(temporary.to_locale(), path.to_locale()) == 0);
    // The status was taken before this clean-up, so the caller still gets the error that caused
    // it.
    if (status != CFI_SUCCESS) std::remove(temporary.to_locale());
    return status;
}

void CFI_set_default_directory(const UString& path)
{
    GetDefaultDirectory().Set(&DefaultDirectory::path, path);
}

UString CFI_ask_default_directory()
{
    return GetDefaultDirectory().Get(&DefaultDirectory::path);
}

}  // namespace Quor
