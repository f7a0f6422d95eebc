#include "platform/system/UString.h"

#include <algorithm>
#include <array>
#include <ostream>

#include <utf8proc.h>

namespace Quor {
namespace {

constexpr utf8proc_int32_t kCapitalIWithDot = 0x130;
constexpr utf8proc_int32_t kSmallDotlessI = 0x131;
constexpr std::size_t kMaxSequenceLength = 4;

bool IsAscii(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}

char AsciiToLower(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

utf8proc_int32_t ToLower(utf8proc_int32_t character)
{
    // These are letters of their own: mapping them to "i" would make different file names equal.
    if (character == kCapitalIWithDot || character == kSmallDotlessI) return character;
    // The way through the capital unites letters that have two small forms, such as the sigma.
    return utf8proc_tolower(utf8proc_toupper(character));
}

/// Appends the first character of `text` in lower case, and returns how many bytes of `text` it took.
std::size_t AppendFirstInLowerCase(std::string_view text, std::string& result)
{
    utf8proc_int32_t character = 0;
    const auto length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &character);
    if (length <= 0) {
        result += text.front();
        return 1;
    }
    std::array<utf8proc_uint8_t, kMaxSequenceLength> bytes{};
    result.append(bytes.begin(), bytes.begin() + utf8proc_encode_char(ToLower(character), bytes.data()));
    return length;
}

}  // namespace

std::vector<UString> UString::split(char delimiter) const
{
    std::vector<UString> pieces;
    std::size_t start = 0;
    for (auto end = m_text.find(delimiter); end != std::string::npos; end = m_text.find(delimiter, start)) {
        pieces.emplace_back(m_text.substr(start, end - start));
        start = end + 1;
    }
    pieces.emplace_back(m_text.substr(start));
    return pieces;
}

UString UString::to_lower() const
{
    const auto asciiEnd = std::ranges::find_if_not(m_text, IsAscii);
    std::string result(m_text.begin(), asciiEnd);
    std::ranges::transform(result, result.begin(), AsciiToLower);
    for (std::string_view rest(asciiEnd, m_text.end()); !rest.empty();) {
        rest.remove_prefix(AppendFirstInLowerCase(rest, result));
    }
    return result;
}

bool UString::equal_i(const UString& other) const
{
    return to_lower() == other.to_lower();
}

int UString::collate(const UString& other) const
{
    const int order = to_lower().m_text.compare(other.to_lower().m_text);
    return order != 0 ? order : m_text.compare(other.m_text);
}

std::ostream& operator<<(std::ostream& stream, const UString& text)
{
    return stream << text.m_text;
}

}  // namespace Quor
