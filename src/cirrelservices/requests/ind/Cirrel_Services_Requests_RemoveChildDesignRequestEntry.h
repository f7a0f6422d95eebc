#pragma once

#include "Cirrel_Services_Requests_HttpRequestEntry.h"
#include "platform/model/ChildComponent.h"

namespace Quor::Cirrel::Services::Requests {

/// Removes one batch of occurrences from a design, and from its document those that the back end confirms. Any other
/// leaves an error.
class RemoveChildDesignRequestEntry final : public HttpRequestEntry {
public:
    /// `parentDocId` must not be null.
    RemoveChildDesignRequestEntry(DocumentPtr parentDocId, Model::ChildComponents childrenToRemove);

    bool Execute() override;

private:
    /// The occurrences whose removal the response confirms.
    Model::ChildComponents ParseResults() const;

    DocumentPtr m_parentDocId;
    Model::ChildComponents m_childrenToRemove;
};

}  // namespace Quor::Cirrel::Services::Requests
