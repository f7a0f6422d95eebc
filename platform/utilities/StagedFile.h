#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string_view>

#include "platform/system/Memory.h"
#include "platform/system/UString.h"

namespace Quor::System::CFI {

/// A file that is written beside its target, and then either takes the place of its target in one step or is removed.
/// It has no name until it needs one, so that a process that dies while writing it leaves nothing behind. Where there
/// are no unnamed files, or a process had no /proc/self/fd when it first staged a file, it has a temporary name from
/// its first byte. A complete file that waits to be saved, or is being moved, has such a name too. A process that dies
/// leaves a file of such a name to the next process of that machine that stages a file into that folder for the first
/// time. Writes are gathered in one buffer of `kGatherSize` bytes, which a closed file gives back. It has no lock: one
/// thread uses it at a time.
class StagedFile : public INonTransferable {
public:
    static constexpr std::size_t kGatherSize = std::size_t{1} << 20;

    StagedFile() = default;
    ~StagedFile() override;

    /// Creates the file in the folder of `target`, which it makes if need be. Once only.
    [[nodiscard]] bool Create(const UString& target);
    /// Whether the file was created and neither moved nor discarded.
    bool Exists() const { return m_descriptor != kClosed || !m_path.empty(); }
    /// Empty unless the file exists under its temporary name.
    const std::filesystem::path& GetPath() const { return m_path; }

    [[nodiscard]] bool Append(std::string_view bytes);
    /// Writes out what `Append` gathered. Returns false when the bytes could not be written.
    [[nodiscard]] bool Flush();
    /// Writes out what is gathered, gives the file its temporary name and gives up the descriptor, if it has one.
    /// Returns false when bytes were lost on their way to the disk, or the file could not be named.
    bool Close();
    /// On failure the target is as it was. The time, in milliseconds since the epoch, is set only when it is positive.
    [[nodiscard]] bool MoveTo(const UString& target, std::int64_t modifiedTime);
    void Discard();

private:
    static constexpr int kClosed = -1;

    /// Sets `errno` on failure.
    bool OpenUnnamed();
    bool CreateNamed();
    bool GiveName();
    bool WriteAll(std::string_view bytes) const;
    bool RenameTo(const UString& target, std::int64_t modifiedTime);

    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    int m_descriptor = kClosed;
    std::unique_ptr<char[]> m_gathered;  ///< Only while the descriptor is open.
    std::size_t m_gatheredSize = 0;
};

/// Null when the file cannot be opened.
std::unique_ptr<std::istream> OpenForReading(const UString& path);

}  // namespace Quor::System::CFI
