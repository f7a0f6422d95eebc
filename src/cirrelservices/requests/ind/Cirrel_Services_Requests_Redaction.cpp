#include "Cirrel_Services_Requests_Redaction.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

using JSON::JsonValue;
using JSON::JsonValueRef;

constexpr int kLogIndentation = 4;

bool NamesTicket(const UString& memberName)
{
    return memberName == "uploadTicket" || memberName == "downloadTicket";
}

JsonValue Mask(JsonValueRef value, const UString& secret)
{
    if (value.IsArray()) {
        return JsonValue::ArrayOf(value.Elements(), [&](JsonValueRef element) { return Mask(element, secret); });
    }
    if (value.IsObject()) {
        JsonValue masked = JsonValue::Object();
        for (const auto& [name, member] : value.Members()) {
            masked.Set(name, NamesTicket(name) ? kMaskedTicket : Mask(member, secret));
        }
        return masked;
    }
    return !secret.empty() && value.AsString().contains(secret) ? kMaskedTicket : value;
}

}  // namespace

UString ForLog(JsonValueRef body, const UString& secret)
{
    return Mask(body, secret).ToJsonString(kLogIndentation);
}

}  // namespace Quor::Cirrel::Services::Requests
