/*
 * Streams content into a new file while counting and hashing it, and reads it back whole on
 * request. The Blob exists before its file is filled, so when the producer or a write throws, its
 * destructor removes the partial file. Length and checksum are complete before Write hands the
 * blob out as const.
 */
#include "backends/cloud/state/Blob.h"

#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>

#include "backends/cloud/Descriptor.h"
#include "backends/cloud/Digest.h"
#include "backends/cloud/Model.h"
#include "backends/cloud/Text.h"

namespace LocalCloud {

std::shared_ptr<const Blob> Blob::Write(const std::filesystem::path& folder,
                                        const std::function<void(const Sink&)>& produce)
{
    const auto blob = std::make_shared<Blob>(folder / NewId());
    const Descriptor file(
        OrThrow(::open(blob->m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR),
                "Cannot create a file in the data folder"));
    Md5 md5;
    produce([&](std::string_view bytes) {
        md5.Add(bytes);
        blob->m_length += std::ssize(bytes);
        // write may take fewer bytes than offered: after 4 of 10, the loop offers the other 6.
        while (!bytes.empty()) {
            bytes.remove_prefix(
                OrThrow(::write(file.Get(), bytes.data(), bytes.size()), "Cannot write to the data folder"));
        }
    });
    blob->m_checksum = md5.Finish();
    return blob;
}

Blob::~Blob()
{
    ::unlink(m_path.c_str());
}

std::optional<std::string> File::Content() const
{
    // A file without a blob differs from one with zero bytes, which gives an empty string.
    if (!blob) return std::nullopt;
    std::string bytes(blob->Length(), '\0');
    if (!std::ifstream(blob->Path(), std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
        throw std::runtime_error("Cannot read the content of " + fileName);
    }
    return bytes;
}

}  // namespace LocalCloud
