#include "backends/connector/Wildcard.h"

#include <optional>
#include <string_view>

#include "platform/system/UString.h"

namespace LocalConnector {
namespace {

bool IsUtf8Continuation(char byte)
{
    constexpr int kMask = 0xC0;
    constexpr int kContinuation = 0x80;
    return (byte & kMask) == kContinuation;
}

void RemoveCharacter(std::string_view& text)
{
    do {
        text.remove_prefix(1);
    } while (!text.empty() && IsUtf8Continuation(text.front()));
}

bool Matches(std::string_view text, std::string_view pattern)
{
    // On a mismatch only the last star needs to take one more character: it can take whatever an earlier one could.
    std::optional<std::string_view> patternAfterStar;
    std::string_view textAfterStar;
    while (!text.empty()) {
        if (pattern.starts_with('*')) {
            pattern.remove_prefix(1);
            patternAfterStar = pattern;
            textAfterStar = text;
        } else if (pattern.starts_with('?')) {
            pattern.remove_prefix(1);
            RemoveCharacter(text);
        } else if (pattern.starts_with(text.front())) {
            pattern.remove_prefix(1);
            text.remove_prefix(1);
        } else if (patternAfterStar) {
            RemoveCharacter(textAfterStar);
            text = textAfterStar;
            pattern = *patternAfterStar;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of('*') == std::string_view::npos;
}

}  // namespace

bool MatchesWildcard(const std::string& text, const std::string& pattern)
{
    return Matches(Quor::UString(text).to_lower().str(), Quor::UString(pattern).to_lower().str());
}

}  // namespace LocalConnector
