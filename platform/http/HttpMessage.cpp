#include "platform/http/HttpMessage.h"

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

std::optional<UString> FindHeader(const std::vector<NameValue>& headers, const UString& name)
{
    for (const NameValue& header : headers) {
        if (header.name.equal_i(name)) return header.value;
    }
    return std::nullopt;
}

}  // namespace Quor::System::Http
