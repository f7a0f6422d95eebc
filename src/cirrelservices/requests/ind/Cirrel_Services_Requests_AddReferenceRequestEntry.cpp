#include "Cirrel_Services_Requests_AddReferenceRequestEntry.h"

#include <utility>

namespace Quor::Cirrel::Services::Requests {
namespace {

RequestPath GetPath(const ContextInfo& target)
{
    const UString& type = target.GetContainerType();
    if (type == "home") return {type, target.GetCollaborationSpaceId(), "addReferenceToHome"};
    return {type, target.GetCollaborationSpaceId(), target.GetContainerId(), "addReferenceToProject"};
}

}  // namespace

AddReferenceRequestEntry::AddReferenceRequestEntry(ContextPtr targetContainer, const DocumentSet& documents,
                                                   UString sourceContainerId)
    : HttpRequestEntry("AddReferenceRequestEntry"),
      m_targetContainer(std::move(targetContainer)),
      m_sourceContainerId(std::move(sourceContainerId))
{
    BuildBody(documents);
}

bool AddReferenceRequestEntry::Execute()
{
    if (QUOR_NEVER(m_targetContainer == nullptr)) {
        AddError("No reference was added: there is no container to add it to.");
    } else if (!m_body.Members().empty()) {
        Post(GetPath(*m_targetContainer));
    }
    return true;
}

void AddReferenceRequestEntry::BuildBody(const DocumentSet& documents)
{
    if (QUOR_NEVER(m_targetContainer == nullptr)) return;
    const UString& targetContainerId = m_targetContainer->GetContainerId();
    if (QUOR_NEVER(targetContainerId == m_sourceContainerId)) return;

    JsonValue urns = JsonValue::Array();
    for (const DocumentPtr& document : documents) {
        const ContextPtr docContext = document->GetContextInfo();
        if (QUOR_ALWAYS(docContext != nullptr && docContext->GetContainerId() == m_sourceContainerId)) {
            urns.Append(document->GetRevisionUrn());
        }
    }
    if (urns.GetArrayLength() == 0) return;

    const UString folder = m_targetContainer->GetParentFolder();
    if (!folder.empty()) m_body.Set("targetParentFolderId", folder);
    m_body.Set("urns", std::move(urns));
    if (!m_sourceContainerId.empty()) m_body.Set("sourceProjectId", m_sourceContainerId);
}

}  // namespace Quor::Cirrel::Services::Requests
