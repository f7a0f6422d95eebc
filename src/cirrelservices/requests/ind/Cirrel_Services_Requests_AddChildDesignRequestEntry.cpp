#include "Cirrel_Services_Requests_AddChildDesignRequestEntry.h"

#include <utility>

#include "Cirrel_Services_Requests_AddReferenceRequestEntry.h"
#include "platform/model/DocumentIdentifier.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

JsonValue ToJson(const TextMap& properties)
{
    JsonValue object = JsonValue::Object();
    for (const auto& [name, value] : properties) {
        object.Set(name, value);
    }
    return object;
}

}  // namespace

AddChildDesignRequestEntry::AddChildDesignRequestEntry(DocumentPtr parentDocId,
                                                       const Model::ChildComponents& childrenToAdd)
    : HttpRequestEntry("AddChildDesignRequestEntry"), m_parentDocId(std::move(parentDocId))
{
    BuildBody(childrenToAdd);
}

bool AddChildDesignRequestEntry::Execute()
{
    const ContextPtr context = OrSessionContext(m_parentDocId->GetContextInfo());
    if (!RequireContext(context)) return true;

    AddMissingReferences(context);
    PostToDesigns(context, "addChildren");

    const Model::ChildComponents added = ParseResults();
    if (GetStatus() == HttpStatus::Ok) Model::DocumentIdentifier::From(m_parentDocId).AppendChildComponents(added);
    if (added.size() < m_childrenToAdd.size()) {
        EnsureError("Not every child was added to " + m_parentDocId->GetDisplayName() + ".");
    }
    return true;
}

void AddChildDesignRequestEntry::BuildBody(const Model::ChildComponents& childrenToAdd)
{
    JsonValue childrenInfos = JsonValue::Array();
    for (const Model::ChildComponentPtr& child : childrenToAdd) {
        const DocumentPtr childDocId = child->GetChildDocument();
        if (QUOR_NEVER(childDocId.isNull())) {
            AddError("A child without a document was not added to " + m_parentDocId->GetDisplayName() + ".");
            continue;
        }
        if (const ContextPtr context = childDocId->GetContextInfo()) {
            m_childrenByContainer[context->GetContainerId()].insert(childDocId);
        }
        m_childrenToAdd.push_back(child);
        childrenInfos.Append(JsonValue::Object({
            {"childDesignRevUrn", childDocId->GetRevisionUrn()},
            {"parentDesignRevUrn", m_parentDocId->GetRevisionUrn()},
            {"relationProperties", ToJson(child->GetProperties())},
        }));
    }
    m_body.Set("childrenInfos", std::move(childrenInfos)).Set("outputProperties", JsonValue::Array({"name"}));
}

void AddChildDesignRequestEntry::AddMissingReferences(const ContextPtr& context) const
{
    for (const auto& [containerId, documents] : m_childrenByContainer) {
        if (containerId == context->GetContainerId()) continue;
        AddReferenceRequestEntry(context, documents, containerId).Execute();
    }
}

Model::ChildComponents AddChildDesignRequestEntry::ParseResults() const
{
    JsonValueRef results = GetResults();
    if (!results.IsArray() || !QUOR_ALWAYS(results.GetArrayLength() == m_childrenToAdd.size())) return {};

    Model::ChildComponents added;
    for (std::size_t index = 0; const Model::ChildComponentPtr& child : m_childrenToAdd) {
        const UString urn = results.GetElement(index++)["data"].GetElement(0)["parentChildRelation"]["urn"].AsString();
        if (urn.empty()) continue;
        added.push_back(
            MakeShared<Model::ChildComponent>(m_parentDocId, child->GetChildDocument(), urn, child->GetProperties()));
    }
    return added;
}

}  // namespace Quor::Cirrel::Services::Requests
