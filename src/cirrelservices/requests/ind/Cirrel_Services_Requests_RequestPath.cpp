#include "Cirrel_Services_Requests_RequestPath.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "Cirrel_Services_Requests_Redaction.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

bool IsHexDigit(char character)
{
    return std::string_view("0123456789abcdefABCDEF").find(character) != std::string_view::npos;
}

/// The characters that RFC 3986 allows in a path segment, apart from escapes.
bool IsSegmentCharacter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           std::string_view("0123456789-._~!$&'()*+,;=:@").find(character) != std::string_view::npos;
}

bool StartsWithEscape(std::string_view text)
{
    return text.size() >= 3 && text[0] == '%' && IsHexDigit(text[1]) && IsHexDigit(text[2]);
}

/// The text with each escape decoded once, as a server that decodes before it routes reads it.
std::string Decode(std::string_view text)
{
    std::string decoded;
    for (; !text.empty(); text.remove_prefix(1)) {
        if (StartsWithEscape(text)) {
            unsigned char byte = 0;
            std::from_chars(text.data() + 1, text.data() + 3, byte, 16);
            decoded += static_cast<char>(byte);
            text.remove_prefix(2);
        } else {
            decoded += text.front();
        }
    }
    return decoded;
}

/// Whether a server that decodes the segment before it routes would read another path from it: a "." or ".." between
/// delimiters, or a NUL that ends the path early. This also catches every spelling of a plain dot segment.
bool ReadsAsAnotherPath(std::string_view segment)
{
    const std::string decoded = Decode(segment);
    if (decoded.find('\0') != std::string::npos) return true;
    for (std::string_view rest = decoded;;) {
        const std::size_t end = std::min(rest.find_first_of("/\\"), rest.size());
        const std::string_view piece = rest.substr(0, end);
        if (piece == "." || piece == "..") return true;
        if (end == rest.size()) return false;
        rest.remove_prefix(end + 1);
    }
}

UString Encode(std::string_view segment)
{
    std::string encoded;
    for (; !segment.empty(); segment.remove_prefix(1)) {
        if (IsSegmentCharacter(segment.front()) || StartsWithEscape(segment)) {
            encoded += segment.front();
        } else {
            encoded += System::Format("%%%02X", static_cast<unsigned char>(segment.front())).str();
        }
    }
    return encoded;
}

}  // namespace

RequestPath::RequestPath(std::initializer_list<UString> segments)
{
    for (const UString& segment : segments) {
        Append(segment);
    }
    m_masked = m_text;
}

RequestPath RequestPath::ForDesigns(const ContextInfo& context, const char* operation)
{
    return {"design", context.GetContainerType(), context.GetCollaborationSpaceId(), context.GetContainerId(),
            operation};
}

RequestPath RequestPath::ForTicket(const char* operation, const UString& ticket)
{
    RequestPath path{"dss", "ticket", operation};
    path.Append(ticket);
    path.m_masked += UString("/") + kMaskedTicket;
    return path;
}

void RequestPath::Append(const UString& segment)
{
    m_valid = m_valid && !ReadsAsAnotherPath(segment.str());
    m_text += "/" + Encode(segment.str());
}

}  // namespace Quor::Cirrel::Services::Requests
