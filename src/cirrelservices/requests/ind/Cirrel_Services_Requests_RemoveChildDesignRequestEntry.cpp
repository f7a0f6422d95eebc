/*
 * Removes a batch of children at the back end and then brings the parent document in line. The
 * constructor describes the children in order, Execute posts, and ParseResults picks by position
 * those reported as removed.
 */
#include "Cirrel_Services_Requests_RemoveChildDesignRequestEntry.h"

#include <utility>

#include "platform/model/DocumentIdentifier.h"

namespace Quor::Cirrel::Services::Requests {

RemoveChildDesignRequestEntry::RemoveChildDesignRequestEntry(DocumentPtr parentDocId,
                                                             Model::ChildComponents childrenToRemove)
    : HttpRequestEntry("RemoveChildDesignRequestEntry"),
      m_parentDocId(std::move(parentDocId)),
      m_childrenToRemove(std::move(childrenToRemove))
{
    const auto describe = [this](const Model::ChildComponentPtr& child) {
        return JsonValue::Object({
            {"parentDesignRevUrn", m_parentDocId->GetRevisionUrn()},
            {"designChildRelationUrn", child->GetRelationUrn()},
        });
    };
    m_body.Set("childrenInfos", JsonValue::ArrayOf(m_childrenToRemove, describe));
}

bool RemoveChildDesignRequestEntry::Execute()
{
    PostToDesigns(OrSessionContext(m_parentDocId->GetContextInfo()), "removeChildren");

    const Model::ChildComponents removed = ParseResults();
    Model::DocumentIdentifier::From(m_parentDocId).RemoveChildren(removed);
    // If two of three children are confirmed, those two leave the document, the third stays, and 2
    // < 3 calls for an error.
    if (removed.size() < m_childrenToRemove.size()) {
        EnsureError("Not every child was removed from " + m_parentDocId->GetDisplayName() + ".");
    }
    return true;
}

Model::ChildComponents RemoveChildDesignRequestEntry::ParseResults() const
{
    JsonValueRef results = GetResults();
    // Without one result for each child, none can be matched, so none counts as removed.
    if (!results.IsArray() || !QUOR_ALWAYS(results.GetArrayLength() == m_childrenToRemove.size())) return {};

    Model::ChildComponents removed;
    for (std::size_t index = 0; const Model::ChildComponentPtr& child : m_childrenToRemove) {
        // The index moves on for failed children too, which keeps the later pairs right.
        const UString status = results.GetElement(index++)["data"]["operationInfo"]["status"].AsString();
        if (status.equal_i("Success")) removed.push_back(child);
    }
    return removed;
}

}  // namespace Quor::Cirrel::Services::Requests
