#include "Cirrel_Services_Requests_LockDesignRequestEntry.h"

#include <cstddef>
#include <utility>

#include "Cirrel_Services_Requests_ResponseErrors.h"
#include "platform/model/DocumentIdentifier.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

Documents WithoutLockHolder(Documents documents)
{
    std::erase_if(documents, [](const DocumentPtr& document) {
        return !Model::DocumentIdentifier::From(document).GetLockedBy().empty();
    });
    return documents;
}

}  // namespace

LockDesignRequestEntry::LockDesignRequestEntry(Documents documents, std::int32_t timeToLive)
    : HttpRequestEntry("LockDesignRequestEntry"),
      m_documentIdentifiers(std::move(documents)),
      m_requested(WithoutLockHolder(m_documentIdentifiers))
{
    m_body = BuildBody(timeToLive);
}

bool LockDesignRequestEntry::Execute()
{
    if (QUOR_NEVER(m_documentIdentifiers.empty()) || m_requested.empty()) return true;
    PostToDesigns(OrSessionContext(m_documentIdentifiers.front()->GetContextInfo()), "lockDesignRevisions");
    return true;
}

DocumentSet LockDesignRequestEntry::GetLockedDocuments() const
{
    if (!IsSuccessStatus(GetStatus())) return {};
    if (!m_errors.HasAnyErrors(Severity::Error)) return {m_requested.begin(), m_requested.end()};

    JsonValueRef results = GetResponse()["results"];
    if (results.GetArrayLength() != m_requested.size() || GetResponse()["errors"].GetArrayLength() > 0) return {};

    DocumentSet locked;
    for (std::size_t i = 0; i < m_requested.size(); ++i) {
        const bool refused = results.GetElement(i)["errors"].GetArrayLength() > 0 ||
                             !m_errors.GetErrors(m_requested[i]->GetRevisionUrn()).empty();
        if (!refused) locked.insert(m_requested[i]);
    }
    return locked;
}

JsonValue LockDesignRequestEntry::BuildBody(std::int32_t timeToLive) const
{
    return JsonValue::Object({
        {"urns", JsonValue::ArrayOf(m_requested, &IDocumentIdentifier::GetRevisionUrn)},
        {"timeToLive", timeToLive},
    });
}

OperationError LockDesignRequestEntry::ProcessErrors(const std::vector<int>& /*errorIndices*/,
                                                     JsonValueRef errors) const
{
    OperationError filed;
    ForEachErrorData(errors, [&](int code, JsonValueRef data) {
        for (JsonValueRef urn : data["urns"].Elements()) {
            filed.AddError(urn.AsString(), {.code = code, .message = data["message"].AsString()});
        }
    });
    return filed;
}

}  // namespace Quor::Cirrel::Services::Requests
