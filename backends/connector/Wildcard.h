#pragma once

#include <string>

namespace LocalConnector {

/// Whether the whole of `text` matches `pattern`, ignoring case. `*` stands for any run of characters and `?` for one;
/// every other character, the backslash too, stands for itself.
bool MatchesWildcard(const std::string& text, const std::string& pattern);

}  // namespace LocalConnector
