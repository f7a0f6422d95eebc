/*
 * Makes masked copies of JSON bodies for the log. Redact descends through arrays and objects,
 * masks ticket members by name and hands other text that quotes the secret to MaskQuotations.
 */
#include "Cirrel_Services_Requests_Redaction.h"

#include <string>

namespace Quor::Cirrel::Services::Requests {
namespace {

using JSON::JsonValue;
using JSON::JsonValueRef;

constexpr int kLogIndentation = 4;

bool NamesTicket(const UString& memberName)
{
    return memberName == "uploadTicket" || memberName == "downloadTicket";
}

UString MaskQuotations(const UString& text, const UString& secret)
{
    std::string masked;
    std::size_t start = 0;
    // With the secret "ab", "xabyab" becomes "x***y***". An empty secret would match forever
    // without moving on, so Redact keeps it out.
    for (std::size_t found = 0; (found = text.str().find(secret.str(), start)) != std::string::npos;) {
        masked.append(text.str(), start, found - start).append(kMaskedTicket);
        start = found + secret.size();
    }
    return masked.append(text.str(), start);
}

}  // namespace

JsonValue Redact(JsonValueRef value, const UString& secret)
{
    if (value.IsArray()) {
        return JsonValue::ArrayOf(value.Elements(), [&](JsonValueRef element) { return Redact(element, secret); });
    }
    if (value.IsObject()) {
        JsonValue masked = JsonValue::Object();
        for (const auto& [name, member] : value.Members()) {
            masked.Set(name, NamesTicket(name) ? kMaskedTicket : Redact(member, secret));
        }
        return masked;
    }
    const UString text = value.AsString();
    // A value without the secret is returned itself, not as its text, so that it keeps its JSON
    // type.
    return !secret.empty() && text.contains(secret) ? MaskQuotations(text, secret) : value;
}

UString ForLog(JsonValueRef body, const UString& secret)
{
    return Redact(body, secret).ToJsonString(kLogIndentation);
}

}  // namespace Quor::Cirrel::Services::Requests
