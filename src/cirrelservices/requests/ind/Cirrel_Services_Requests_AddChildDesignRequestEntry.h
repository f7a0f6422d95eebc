#pragma once

#include <map>

#include "Cirrel_Services_Requests_HttpRequestEntry.h"
#include "platform/model/ChildComponent.h"

namespace Quor::Cirrel::Services::Requests {

/// Adds one batch of occurrences to a design, and to its document those that the back end confirms. Any other leaves an
/// error.
class AddChildDesignRequestEntry final : public HttpRequestEntry {
public:
    /// `parentDocId` must not be null.
    AddChildDesignRequestEntry(DocumentPtr parentDocId, const Model::ChildComponents& childrenToAdd);

    bool Execute() override;

private:
    /// Fills the body and the two collections of children.
    void BuildBody(const Model::ChildComponents& childrenToAdd);
    /// Best effort: for a child that stays out of reach, the back end refuses the occurrence.
    void AddMissingReferences(const ContextPtr& context) const;
    /// The occurrences that the response confirms, each with its new relation urn.
    Model::ChildComponents ParseResults() const;

    DocumentPtr m_parentDocId;
    Model::ChildComponents m_childrenToAdd;  ///< Those in the body, in its order.
    std::map<UString, DocumentSet> m_childrenByContainer;
};

}  // namespace Quor::Cirrel::Services::Requests
