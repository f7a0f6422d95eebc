#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>

namespace Bench {

/// One call of the `curl` program. Its requests go to the file service, signed as docs/signing.md describes.
class Curl {
public:
    explicit Curl(std::string cloudUrl) : m_cloudUrl(std::move(cloudUrl)) {}

    void AddDownload(const std::string& ticket, const std::filesystem::path& file);
    /// `checksum` is the file's MD5 in Base64.
    void AddUpload(const std::string& ticket, const std::filesystem::path& file, const std::string& checksum);

    /// Makes `parallel` requests at a time. Throws when the program fails.
    void Run(std::size_t parallel) const;

private:
    void AddRequest(const std::string& strategy, const std::string& method, const std::string& target,
                    const std::string& contentType);
    void AddOption(const std::string& name, const std::string& value);

    std::string m_cloudUrl;
    std::string m_configuration;
};

}  // namespace Bench
