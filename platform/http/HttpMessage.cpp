#include "platform/http/HttpMessage.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Quor::System::Http {

const char* NameOf(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Delete: return "DELETE";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Get: break;
    }
    return "GET";
}

bool IsDotSegment(const UString& segment)
{
    static constexpr std::array<std::string_view, 6> kSpellings{".", "%2e", "..", ".%2e", "%2e.", "%2e%2e"};
    return std::ranges::find(kSpellings, segment.to_lower().str()) != kSpellings.end();
}

std::optional<UString> FindHeader(const std::vector<NameValue>& headers, const UString& name)
{
    for (const NameValue& header : headers) {
        if (header.name.equal_i(name)) return header.value;
    }
    return std::nullopt;
}

}  // namespace Quor::System::Http
