#pragma once

#include <cstdint>
#include <vector>

#include "Cirrel_Services_Requests_HttpRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Locks, for the session's user, those of the documents that have no lock holder; without one it sends nothing. The
/// container is the first document's, or else the session's. A refusal is filed under the revision urns that it names.
class LockDesignRequestEntry final : public HttpRequestEntry {
public:
    /// No document may be null.
    LockDesignRequestEntry(Documents documents, std::int32_t timeToLive);

    bool Execute() override;

    /// The documents whose lock the back end granted. After a refusal these are the ones with a result of their own
    /// that holds no error.
    DocumentSet GetLockedDocuments() const;

private:
    JsonValue BuildBody(std::int32_t timeToLive) const;
    OperationError ProcessErrors(const std::vector<int>& errorIndices, JsonValueRef errors) const override;

    Documents m_documentIdentifiers;
    Documents m_requested;  ///< In the order of the body's urns.
};

}  // namespace Quor::Cirrel::Services::Requests
