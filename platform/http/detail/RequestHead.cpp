#include "platform/http/detail/RequestHead.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/http/detail/RequestFailure.h"
#include "platform/http/detail/Signing.h"
#include "platform/system/Log.h"

namespace Quor::System::Http {
namespace {

using namespace std::string_view_literals;

// What each part of a request may hold besides letters and digits.
constexpr auto kUnreservedMarks = "-._~"sv;
constexpr auto kHostMarks = "-._:[]"sv;
constexpr auto kPathMarks = "-._~!$&'()*+,;=:@%/"sv;
constexpr auto kHeaderNameMarks = "!#$%&'*+-.^_`|~"sv;

void Require(bool condition, const char* reason)
{
    if (!condition) throw RequestFailure(HttpStatus::BadRequest, reason);
}

bool IsAlphanumericOr(std::string_view marks, char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           marks.find(byte) != std::string_view::npos;
}

bool IsMadeOf(std::string_view marks, std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [marks](char byte) { return IsAlphanumericOr(marks, byte); });
}

/// The scheme, name and port of a host as a client configuration writes it.
std::string OriginOf(const UString& host)
{
    const std::string text = host.to_lower().str();
    const std::string scheme = text.starts_with("http://") ? "http://" : "https://";
    std::string authority = text.substr(text.starts_with(scheme) ? scheme.size() : 0);
    if (authority.ends_with('/')) authority.pop_back();
    Require(IsMadeOf(kHostMarks, authority), "The host is not a name with an optional port");
    return scheme + authority;
}

std::string PercentEncode(const UString& text)
{
    std::string encoded;
    for (const char byte : text.str()) {
        if (IsAlphanumericOr(kUnreservedMarks, byte)) {
            encoded += byte;
        } else {
            encoded += Format("%%%02X", static_cast<unsigned char>(byte)).str();
        }
    }
    return encoded;
}

std::string TargetOf(const HttpRequest& request)
{
    Require(request.path.starts_with("/") && IsMadeOf(kPathMarks, request.path.str()),
            "The path is not absolute and percent-encoded");
    Require(std::ranges::none_of(request.path.split('/'), IsDotSegment), "The path has a dot segment");

    std::string target = request.path.str();
    char separator = '?';
    for (const auto& [name, value] : request.query) {
        target += separator + PercentEncode(name) + '=' + PercentEncode(value);
        separator = '&';
    }
    return target;
}

std::string HeaderLine(const NameValue& header)
{
    const std::string& name = header.name.str();
    const std::string& value = header.value.str();
    Require(IsMadeOf(kHeaderNameMarks, name), "A header has no valid name");
    Require(value.find_first_of("\r\n\0"sv) == std::string::npos, "A header holds a line break or a NUL");
    // To libcurl "Name:" means that the header is to be left out, and "Name;" that it is empty.
    return value.empty() ? name + ";" : name + ": " + value;
}

}  // namespace

RequestHead MakeRequestHead(const HttpRequest& request, const UString& host, SignatureStrategy strategy,
                            const Cirrel::Session::HttpClientConfiguration& configuration)
{
    const std::string target = TargetOf(request);
    RequestHead head{.url = OriginOf(host) + target};
    auto& lines = head.headerLines;
    std::ranges::transform(request.headers, std::back_inserter(lines), HeaderLine);
    std::ranges::transform(Sign(request, target, strategy, configuration), std::back_inserter(lines), HeaderLine);

    // A server that ignores "Expect: 100-continue" costs every upload a second.
    lines.emplace_back("Expect:");
    // libcurl would add a type of its own, which the signature does not cover.
    if (!FindHeader(request.headers, "Content-Type")) lines.emplace_back("Content-Type:");
    return head;
}

}  // namespace Quor::System::Http
