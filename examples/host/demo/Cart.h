#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "examples/host/Assembly.h"

// What stands in for a CAD system's own data: a small assembly, and a file format in which a part names its children.

namespace ExampleHost::Demo {

/// A cart of a frame and an axle with two wheels, with a table of loads attached to it.
struct Cart {
    /// Every file name ends in `suffix`, before its extension.
    Cart(const std::string& suffix, std::size_t frameBytes);

    std::string top;
    std::string wheel;
    std::string attachment;
    /// The bytes of every file, by its name.
    std::map<std::string, std::string> files;
};

/// One line for each child, an empty line, and noise in place of the geometry, so that misplaced bytes would show.
std::string MakePartFile(const std::vector<std::string>& children, std::size_t geometryBytes);

/// The file names of a part's children, once for each occurrence.
std::vector<std::string> ReadOccurrences(const UString& path);
ChildNames ReadChildNames(const UString& path);

/// Both throw `std::runtime_error` when they fail.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace ExampleHost::Demo
