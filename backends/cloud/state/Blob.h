#pragma once

#include <filesystem>

#include "backends/cloud/http/Message.h"

namespace LocalCloud {

/// File content on disk. It never changes, so any thread may read it; its last owner deletes it.
class Blob {
public:
    /// Stores, in a new file of `folder`, what `produce` hands to the sink. Throws if that throws or the disk fails.
    static std::shared_ptr<const Blob> Write(const std::filesystem::path& folder,
                                             const std::function<void(const Sink&)>& produce);

    explicit Blob(std::filesystem::path path) : m_path(std::move(path)) {}
    Blob(const Blob&) = delete;
    Blob& operator=(const Blob&) = delete;
    ~Blob();

    const std::filesystem::path& Path() const { return m_path; }
    std::int64_t Length() const { return m_length; }
    /// The MD5 in Base64.
    const std::string& Checksum() const { return m_checksum; }

private:
    std::filesystem::path m_path;
    std::int64_t m_length = 0;
    std::string m_checksum;
};

}  // namespace LocalCloud
