#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string_view>

#include "platform/system/Memory.h"
#include "platform/system/UString.h"

namespace Quor::System::CFI {

/// A file that is written under a temporary name, and then either takes the place of its target in one step or is
/// removed. It has no lock: one thread uses it at a time.
class StagedFile : public INonTransferable {
public:
    StagedFile() = default;
    ~StagedFile() override;

    /// Creates the file in the folder of `target`, which it makes if need be; failing that, in the system's folder for
    /// temporary files. Once only.
    [[nodiscard]] bool Create(const UString& target);
    /// Empty unless the file exists under its temporary name.
    const std::filesystem::path& GetPath() const { return m_path; }

    [[nodiscard]] bool Append(std::string_view bytes);
    /// Gives up the descriptor, if it has one. Returns false when bytes were lost on their way to the disk.
    bool Close();
    /// On failure the target is as it was. The time, in milliseconds since the epoch, is set only when it is positive.
    [[nodiscard]] bool MoveTo(const UString& target, std::int64_t modifiedTime);
    void Discard();

private:
    static constexpr int kClosed = -1;

    bool CreateBeside(const UString& target);
    bool CreateIn(const std::filesystem::path& folder, std::filesystem::perms permissions);
    bool RenameTo(const UString& target, std::int64_t modifiedTime);
    bool CopyTo(const UString& target, std::int64_t modifiedTime) const;

    std::filesystem::path m_path;
    int m_descriptor = kClosed;
};

/// Null when the file cannot be opened.
std::unique_ptr<std::istream> OpenForReading(const UString& path);

}  // namespace Quor::System::CFI
