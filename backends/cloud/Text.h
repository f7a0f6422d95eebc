#pragma once

#include <string>
#include <string_view>
#include <vector>

// Any thread may call these.
namespace LocalCloud {

/// 36 characters in the form of a UUID. Each sorts after all earlier ones of this process.
std::string NewId();
/// "urn:cirrel:<kind>:<new id>".
std::string NewUrn(std::string_view kind);
/// 32 hexadecimal digits that cannot be guessed.
std::string NewSecret();
/// As in "2026-12-26T16:00:00.123Z".
std::string Now();

/// The form in which names that differ only in case are equal. Bytes that are not UTF-8 come back unchanged.
std::string FoldCase(const std::string& text);
/// Empty pieces are kept.
std::vector<std::string> Split(std::string_view text, char delimiter);
/// A "%" that starts no escape stands for itself.
std::string PercentDecode(std::string_view text);

}  // namespace LocalCloud
