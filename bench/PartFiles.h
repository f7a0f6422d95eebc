#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The part files that the benchmarks move, in the example host's format. Every function throws when a file fails it.

namespace Bench {

/// The part that the host opens.
inline constexpr auto kTopName = "top.prt";
/// The folder, below the working folder, of the parts that the host saves.
inline constexpr auto kPartsFolder = "parts";

using Names = std::vector<std::string>;

/// Writes a part that holds `bytes` after the names of its children. No two are alike.
void WritePart(const std::string& name, const Names& children, std::size_t bytes);
/// Writes `count` parts without children, whose names begin with `stem`.
Names WriteParts(const std::string& stem, int count, std::size_t bytes);

/// The MD5 in Base64, by file name.
using Checksums = std::map<std::string, std::string>;

/// Of every file below `folder`, at any depth.
Checksums ReadChecksums(const std::filesystem::path& folder);

}  // namespace Bench
