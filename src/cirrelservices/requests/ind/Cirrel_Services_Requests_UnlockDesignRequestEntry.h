#pragma once

#include <vector>

#include "Cirrel_Services_Requests_HttpRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Releases the documents' locks, in the first one's container or else the session's. A refusal is filed under the
/// document's revision urn, with the lock holder's name as its message.
class UnlockDesignRequestEntry final : public HttpRequestEntry {
public:
    /// No document may be null.
    explicit UnlockDesignRequestEntry(Documents documents);

    bool Execute() override;

    /// The documents that were refused; all of them when the request failed, or an error names no document.
    Documents GetFailedDocuments() const;

private:
    OperationError ProcessErrors(const std::vector<int>& errorIndices, JsonValueRef errors) const override;
    UString GetErrorKey(int index) const;

    Documents m_documentIdentifiers;
};

}  // namespace Quor::Cirrel::Services::Requests
