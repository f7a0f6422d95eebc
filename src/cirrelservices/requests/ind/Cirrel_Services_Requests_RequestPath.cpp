#include "Cirrel_Services_Requests_RequestPath.h"

#include <string>
#include <string_view>

#include "Cirrel_Services_Requests_Redaction.h"
#include "platform/http/HttpMessage.h"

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
    m_valid = m_valid && !System::Http::IsDotSegment(segment);
    m_text += "/" + Encode(segment.str());
}

}  // namespace Quor::Cirrel::Services::Requests
