#include "Cirrel_Services_Requests_UnlockDesignRequestEntry.h"

#include <utility>

#include "Cirrel_Services_Requests_ResponseErrors.h"

namespace Quor::Cirrel::Services::Requests {

UnlockDesignRequestEntry::UnlockDesignRequestEntry(Documents documents)
    : HttpRequestEntry("UnlockDesignRequestEntry"), m_documentIdentifiers(std::move(documents))
{
    m_body.Set("urns", JsonValue::ArrayOf(m_documentIdentifiers, &IDocumentIdentifier::GetRevisionUrn));
}

bool UnlockDesignRequestEntry::Execute()
{
    if (QUOR_NEVER(m_documentIdentifiers.empty())) return true;
    PostToDesigns(OrSessionContext(m_documentIdentifiers.front()->GetContextInfo()), "unlockDesignRevisions");
    return true;
}

Documents UnlockDesignRequestEntry::GetFailedDocuments() const
{
    Documents failed = m_documentIdentifiers;
    if (IsSuccessStatus(GetStatus()) && m_errors.GetErrors(GetServiceName()).empty()) {
        std::erase_if(failed, [this](const DocumentPtr& document) {
            return m_errors.GetErrors(document->GetRevisionUrn()).empty();
        });
    }
    return failed;
}

OperationError UnlockDesignRequestEntry::ProcessErrors(const std::vector<int>& errorIndices, JsonValueRef errors) const
{
    OperationError filed;
    for (const int index : errorIndices) {
        ForEachErrorData(errors, [&](int code, JsonValueRef data) {
            filed.AddError(GetErrorKey(index), {.code = code, .message = data["lockedBy"].AsString()});
        });
    }
    return filed;
}

UString UnlockDesignRequestEntry::GetErrorKey(int index) const
{
    const bool namesDocument = index >= 0 && std::cmp_less(index, m_documentIdentifiers.size());
    return namesDocument ? m_documentIdentifiers[index]->GetRevisionUrn() : UString(GetServiceName());
}

}  // namespace Quor::Cirrel::Services::Requests
