/*
 * Creates a uniquely named folder below the system's temporary one and writes and reads whole
 * files.
 */
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace Testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() : m_path(fs::canonical(fs::temp_directory_path()) / "cirrel-test-XXXXXX")
{
    // mkdtemp replaces the six X's inside m_path itself, so the member holds the final name from
    // here on.
    if (mkdtemp(m_path.data()) == nullptr) throw std::system_error(errno, std::generic_category(), m_path);
}

TempFolder::~TempFolder()
{
    // A destructor must not throw, so a failed removal is ignored.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string TempFolder::Path(const std::string& relative) const
{
    return relative.empty() ? m_path : m_path + "/" + relative;
}

std::string TempFolder::Write(const std::string& relative, const std::string& content) const
{
    std::string path = Path(relative);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushing makes a late failure, such as a full disk, show here; the stream's destructor would
    // hide it.
    if (!(file << content << std::flush)) throw std::runtime_error("Cannot write " + path);
    return path;
}

std::string ReadFile(const std::string& path)
{
    const std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Cannot read " + path);
    std::ostringstream content;
    // An empty file sets the fail bit of `content`, but the result is still the correct empty
    // string.
    content << file.rdbuf();
    return std::move(content).str();
}

}  // namespace Testing
