#pragma once

#include "Cirrel_Services_Requests_HttpRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Makes designs of one container reachable from another.
class AddReferenceRequestEntry final : public HttpRequestEntry {
public:
    /// Documents that do not live in the source container are left out. When none remains, nothing is sent.
    AddReferenceRequestEntry(ContextPtr targetContainer, const DocumentSet& documents, UString sourceContainerId);

    bool Execute() override;

private:
    void BuildBody(const DocumentSet& documents);

    ContextPtr m_targetContainer;
    UString m_sourceContainerId;
};

}  // namespace Quor::Cirrel::Services::Requests
