#include "Cirrel_Services_Requests_DesignRequestEntry.h"

#include <utility>

#include "Cirrel_Services_Requests_ResponseErrors.h"

namespace Quor::Cirrel::Services::Requests {

DesignRequestEntry::DesignRequestEntry(const char* serviceName, Designs designs)
    : HttpRequestEntry(serviceName), m_designs(std::move(designs))
{}

OperationError DesignRequestEntry::ProcessErrors(const std::vector<int>& errorIndices, JsonValueRef errors) const
{
    OperationError filed;
    const auto fileUnder = [&](const UString& key) {
        ForEachErrorData(errors, [&](int code, JsonValueRef data) {
            filed.AddError(key, {.code = code, .message = data["message"].AsString()});
        });
    };

    for (const int index : errorIndices) {
        const auto position = static_cast<std::size_t>(index);
        fileUnder(index >= 0 && position < m_designs.size() ? m_designs[position]->GetFilePath() : GetServiceName());
    }
    if (errorIndices.empty()) fileUnder(GetServiceName());
    return filed;
}

bool DesignRequestEntry::MatchesDesigns(JsonValueRef results) const
{
    return QUOR_ALWAYS(results.GetArrayLength() == m_designs.size());
}

JsonValue DesignRequestEntry::MakeTicketInfo(std::int32_t expirationInterval)
{
    return JsonValue::Object(
        {{"maxBytes", DesignSaveObject::GetFileSize()}, {"expirationInterval", expirationInterval}});
}

}  // namespace Quor::Cirrel::Services::Requests
