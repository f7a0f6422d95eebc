#pragma once

#include <string>

#include "platform/system/Memory.h"

namespace Testing {

/// A new, empty folder that is removed with all it holds. Failures throw.
class TempFolder : public Quor::INonTransferable {
public:
    TempFolder();
    ~TempFolder() override;

    /// The absolute path of something in the folder, or of the folder itself, without a final delimiter.
    std::string Path(const std::string& relative = "") const;
    /// Writes a file, creating the directories above it, and returns its path.
    std::string Write(const std::string& relative, const std::string& content) const;

private:
    std::string m_path;
};

/// The bytes of a file. Throws when it cannot be opened.
std::string ReadFile(const std::string& path);

}  // namespace Testing
