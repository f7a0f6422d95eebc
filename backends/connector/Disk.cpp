#include "backends/connector/Disk.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "backends/connector/Refusal.h"

namespace LocalConnector {

namespace fs = std::filesystem;

std::string NormalPath(const std::string& path)
{
    const fs::path normal = fs::path(path).lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

std::string FileNameOf(const std::string& path)
{
    return fs::path(path).filename();
}

std::string PathBeside(const std::string& path, const std::string& name)
{
    return NormalPath(fs::path(path).parent_path() / name);
}

bool IsFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string ReadFile(const std::string& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) throw Refusal(ErrorCode::NotFound, path);

    std::string content(size, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(content.data(), std::ssize(content))) throw Refusal(ErrorCode::Failed, path);
    return content;
}

void WriteFile(const std::string& path, const std::string& content)
{
    MakeFolder(fs::path(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    if (!file.write(content.data(), std::ssize(content)).flush()) throw Refusal(ErrorCode::Failed, path);
}

void MakeFolder(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    if (error) throw Refusal(ErrorCode::Failed, path);
}

void RemoveFile(const std::string& path)
{
    std::error_code error;
    fs::remove(path, error);
    if (error) throw Refusal(ErrorCode::Failed, path);
}

}  // namespace LocalConnector
