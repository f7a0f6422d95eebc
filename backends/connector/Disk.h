#pragma once

#include <string>

namespace LocalConnector {

/// The one spelling of a path: no dot segments, no doubled and no final delimiter.
std::string NormalPath(const std::string& path);
std::string FileNameOf(const std::string& path);
/// The path of `name` in the folder of the file at `path`; an absolute `name` stands for itself.
std::string PathBeside(const std::string& path, const std::string& name);

bool IsFile(const std::string& path);
/// Throws a `Refusal` when there is no readable file.
std::string ReadFile(const std::string& path);
/// Makes the folders on the way. Throws a `Refusal` on failure.
void WriteFile(const std::string& path, const std::string& content);
/// Makes the folders on the way. Throws a `Refusal` on failure.
void MakeFolder(const std::string& path);
/// Throws a `Refusal` on failure.
void RemoveFile(const std::string& path);

}  // namespace LocalConnector
