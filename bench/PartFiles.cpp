/*
 * Writes the generated part files and maps a folder's files to their checksums, so that two sets
 * of files can be compared with `==`.
 */
#include "bench/PartFiles.h"

#include <fstream>

#include "examples/host/demo/Cart.h"
#include "platform/system/Digest.h"

namespace Bench {

namespace fs = std::filesystem;

// `bytes` must be at least 1, since `bytes - 1` is unsigned and would wrap at 0.
void WritePart(const std::string& name, const Names& children, std::size_t bytes)
{
    using namespace ExampleHost::Demo;
    // No error when the folder exists, so each part can repeat the call.
    fs::create_directory(kPartsFolder);
    // The empty line that ends the names is one of the bytes.
    WriteFile(fs::path(kPartsFolder) / name, MakePartFile(children, bytes - 1));
}

Names WriteParts(const std::string& stem, int count, std::size_t bytes)
{
    Names names;
    for (int i = 0; i < count; ++i) {
        WritePart(names.emplace_back(stem + "-" + std::to_string(i) + ".prt"), {}, bytes);
    }
    return names;
}

Checksums ReadChecksums(const fs::path& folder)
{
    Checksums checksums;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        // The key drops the folder, so files spread over subfolders compare equal to a flat set.
        checksums[entry.path().filename()] = Quor::System::Base64Encode(Quor::System::Md5(file).value()).str();
    }
    return checksums;
}

}  // namespace Bench
