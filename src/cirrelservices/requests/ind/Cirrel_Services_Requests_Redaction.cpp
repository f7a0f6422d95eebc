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

JsonValue Mask(JsonValueRef value, const UString& ticket)
{
    if (value.IsArray()) {
        return JsonValue::ArrayOf(value.Elements(), [&](JsonValueRef element) { return Mask(element, ticket); });
    }
    if (value.IsObject()) {
        JsonValue masked = JsonValue::Object();
        for (const auto& [name, member] : value.Members()) {
            masked.Set(name, NamesTicket(name) ? kMaskedTicket : Mask(member, ticket));
        }
        return masked;
    }
    return !ticket.empty() && value.AsString().contains(ticket) ? kMaskedTicket : value;
}

}  // namespace

UString ForLog(JsonValueRef body, const UString& ticket)
{
    return Mask(body, ticket).ToJsonString(kLogIndentation);
}

}  // namespace Quor::Cirrel::Services::Requests
